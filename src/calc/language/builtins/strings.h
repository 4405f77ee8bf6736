// The text functions of the treatment language. Lengths and positions are in bytes, and count from 1.
#pragma once

#include <string>
#include <string_view>

namespace murvel::builtins {

double Length(std::string_view text);
std::string Trimmed(std::string_view text);

// By the code page of the current language.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Of the first byte; -1 for the empty text.
double Code(std::string_view text);

// Empty unless the rounded code is from 1 to 255.
std::string Character(double code);

std::string Middle(std::string_view text, double start, double length);

// 0 when the part does not occur from `start` on.
double Position(std::string_view text, std::string_view part, double start);

}  // namespace murvel::builtins
