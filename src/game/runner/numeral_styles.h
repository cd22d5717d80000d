#pragma once
// A debug component of the numeral family: whole numbers from 0 to 9,999 written in Japanese
// numerals, digit by digit with their place names. It follows one literal rule: each non-zero
// digit is written with its place name ("一十" for 10, not "十"), a zero in the tens or thousands
// place is written "零" and a zero in the ones or hundreds place is not; so 101 reads 一百零一
// and 1000 reads 一千零. Tables are UTF-8 texts; no state beyond them.

#include <array>
#include <map>
#include <string>

#include "engine/core/world.h"

namespace game {

class JapaneseNumericConverter : public engine::Component {
public:
    /// "0"-"9" to their Japanese digits.
    static const std::map<std::string, std::string> JapaneseDigits;
    /// The place names of ones, tens, hundreds and thousands.
    static const std::array<std::string, 4> PlaceValues;

    /// The Japanese numeral of `number`; "Out of range" below 0 or above 9,999.
    static std::string ConvertToJapaneseNumeric(int number);
    /// Writes the numeral of 1021 to the console and the log.
    void Main();

protected:
    void onFirstFrame() override { Main(); }
};

}  // namespace game
