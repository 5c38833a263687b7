// 8-bit texts of the program (the language's code page) shown in a window.
#pragma once
#include <QString>
#include <string>

inline QString Qt_Texto(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }
