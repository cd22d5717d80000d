#pragma once
// How cash and prices are written wherever a player reads them: in full, with a comma between
// thousands ("1,250", "2,147,483,647"). Never depends on the locale.

#include <cstdint>
#include <string>

namespace game {

std::string cashText(std::int64_t value);

}  // namespace game
