/*
 * Supplies the singleton templates with a readable object name and a check of an object's whole
 * parent chain.
 */
#include "game/common/singletons.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string simpleTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    // Relies on the template arguments being gone: in "a::B<c::D>" the last "::" would otherwise
    // lie inside them and leave "D>".
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

bool switchedOn(const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->parent())
        if (!o->activeSelf() || o->destroying()) return false;
    return true;
}

}  // namespace game
