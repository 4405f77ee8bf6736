// What Sorvane's command line decides, and the paths that follow from it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace murvel {

inline constexpr char kDatabaseFileName[] = "@db.txt";
inline constexpr char kPreviousDatabaseFileName[] = "@prevdb.txt";
inline constexpr char kClientOrderFileName[] = "@lastclt.txt";
// Only ever removed.
inline constexpr char kClientSignalFileName[] = "@arakiri.txt";

struct SessionSettings {
    // With every directory at that one.
    explicit SessionSettings(const std::filesystem::path& directory);

    std::filesystem::path homeDir;
    std::filesystem::path xlsDir;
    std::filesystem::path sbjDir;
    std::filesystem::path adrDir;
    std::filesystem::path payDir;
    std::filesystem::path gsfDir;
    std::filesystem::path smxDir;
    std::filesystem::path tempDir;
    std::filesystem::path mirrelDir;

    int channel = 0;
    // In UTF-8.
    std::string sessionName;
    // The document to open, if any. It takes the place of the treatment below.
    std::filesystem::path document;
    // The treatment to open and start at once, if any. With one, no start asks about the number of clients.
    std::filesystem::path treatment;

    std::filesystem::path GameSafePath() const { return SessionFile(gsfDir, ".gsf"); }
    std::filesystem::path TablesPath() const { return SessionFile(xlsDir, ".xls"); }
    std::filesystem::path TimePath() const { return SessionFile(xlsDir, "_time.xls"); }
    std::filesystem::path SubjectsPath() const { return SessionFile(sbjDir, ".sbj"); }
    std::filesystem::path AddressPath() const { return SessionFile(adrDir, ".adr"); }
    std::filesystem::path PaymentPath() const { return SessionFile(payDir, ".pay"); }
    std::filesystem::path DatabasePath() const { return tempDir / kDatabaseFileName; }
    std::filesystem::path ClientOrderPath() const { return tempDir / kClientOrderFileName; }

private:
    std::filesystem::path SessionFile(const std::filesystem::path& directory, std::string_view ending) const;
};

// Reads the words of the command line, in UTF-8 and without the program, and sets the application's language.
// A failure shows its message and gives nothing; the program then exits with 1. An empty working directory
// stands for that of the process.
std::optional<SessionSettings> ReadSessionSettings(std::span<const std::string> words,
                                                   std::filesystem::path workingDirectory = {});

}  // namespace murvel
