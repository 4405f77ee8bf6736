// The contents of the address file and the payment file. Each names its own path.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace murvel {

class CPlayer;
class CVarTable;
class TextWriter;

// A further column of the payment file: a variable of "session", rounded to the step.
struct PaymentColumn {
    std::string label;
    std::string variable;
    double step = 0;
};

// Up to the next multiple of 0.1. An amount that misses one only by the noise of arithmetic is that multiple.
double RoundUpPayment(double amount);

void WriteAddressFile(TextWriter& file, const std::filesystem::path& path, std::span<const CPlayer> players);
void WritePaymentFile(TextWriter& file, const std::filesystem::path& path, std::span<const CPlayer> players,
                      const CVarTable& session, std::span<const PaymentColumn> extraColumns);

}  // namespace murvel
