/*
 * Peels decimal digits off the right of a number and puts each, with its place name, in front of
 * the text built so far.
 */
#include "game/runner/numeral_styles.h"

#include <cstdio>

#include "engine/core/log.h"

namespace game {

const std::map<std::string, std::string> JapaneseNumericConverter::JapaneseDigits = {
    {"0", "零"}, {"1", "一"}, {"2", "二"}, {"3", "三"}, {"4", "四"},
    {"5", "五"}, {"6", "六"}, {"7", "七"}, {"8", "八"}, {"9", "九"},
};

const std::array<std::string, 4> JapaneseNumericConverter::PlaceValues = {"", "十", "百", "千"};

std::string JapaneseNumericConverter::ConvertToJapaneseNumeric(int number) {
    if (number < 0 || number > 9999) return "Out of range";
    // Zero needs its own answer, since the loop below would not run and the text would stay empty.
    if (number == 0) return JapaneseDigits.at("0");
    std::string text;
    // For 1021 the text grows from 一 to 二十一, the hundreds zero adds nothing, and the last step
    // gives 一千二十一.
    for (std::size_t place = 0; place < PlaceValues.size() && number > 0; ++place, number /= 10) {
        int digit = number % 10;
        if (digit != 0)
            text = JapaneseDigits.at(std::to_string(digit)) + PlaceValues[place] + text;
        else if (place == 1 || place == 3)
            text = JapaneseDigits.at("0") + text;
    }
    return text;
}

void JapaneseNumericConverter::Main() {
    std::string text = ConvertToJapaneseNumeric(1021);
    std::printf("Japanese Numeric Equivalent: %s\n", text.c_str());
    std::fflush(stdout);
    engine::log::info("Japanese Number{}", text);
}

}  // namespace game
