// UTF-8 <-> UTF-16 for calls into Windows.
#pragma once

#include <string>

namespace tn {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
std::string narrow(const wchar_t* utf16);

}  // namespace tn
