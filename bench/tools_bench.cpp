// The data-file tools on 200 MB, beside awk cutting the same file by its third field.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bench/report/measure.h"
#include "bench/report/report.h"
#include "foundation/io/text_stream.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"
#include "tools/append_files.h"
#include "tools/join_files.h"
#include "tools/separate_tables.h"

namespace murvel::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMegabyte = 1'000'000;
constexpr std::uint64_t kFileSize = 200 * kMegabyte;
constexpr double kMemoryLimit = 30;
constexpr int kSubjects = 24;
constexpr int kVariables = 30;
constexpr int kRepetitions = 3;

// Writes periods of three tables until the file has that size. Most cells are small whole numbers.
void WriteTablesFile(const fs::path& path, std::uint64_t size) {
    const std::pair<const char*, int> tables[] = {{"globals", 1}, {"subjects", kSubjects}, {"contracts", 20}};
    std::minstd_rand random(1);
    TextFileWriter file(path);
    // The size is looked at only between periods, so the file ends with a whole set of tables,
    // even if that passes the size.
    for (int period = 1; file.File().Size() < size; ++period) {
        for (const auto& [table, records] : tables) {
            // The table's name is the third field, the one awk cuts by. The second field is 1 for
            // periods 1 to 9,999 and becomes 2 at period 10,000.
            const std::string prefix = fmt::format("140307_0905\t{}\t{}\t", 1 + period / 10'000, table);
            file.Write(prefix + "Period\tSubject\t");
            for (int variable = 0; variable < kVariables; ++variable) {
                file.Write(fmt::format("Variable{}\t", variable));
            }
            file.WriteLine();
            for (int record = 1; record <= records; ++record) {
                file.Write(fmt::format("{}{}\t{}\t", prefix, period, record));
                for (int variable = 0; variable < kVariables; ++variable) {
                    const double number = static_cast<double>(random() % 100);
                    // Variables 0, 10 and 20 are divided by seven, which mostly gives long
                    // fractions: 50 becomes 7.142857142857143.
                    file.Write(fmt::format("{}\t", variable % 10 == 0 ? number / 7 : number));
                }
                file.WriteLine();
            }
        }
    }
    file.Close();
}

// Gives subjects 1 to 24 the ages 21 to 44. The Subject column of the data holds record numbers,
// which stop at 24 in the largest table, so each record has a key here.
void WriteKeyFile(const fs::path& path) {
    TextFileWriter file(path);
    file.WriteLine("Subject\tAge");
    for (int subject = 1; subject <= kSubjects; ++subject) {
        file.WriteLine(fmt::format("{}\t{}", subject, 20 + subject));
    }
    // The key for the header lines of later blocks.
    file.WriteLine("Subject\tAge");
    file.Close();
}

// The best of several runs, each in an empty working directory.
double Seconds(const std::function<void()>& work) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kRepetitions; ++i) {
        const test::TempFolder folder;
        // Output under a relative name, such as out.xls, lands in this folder. Input paths must
        // therefore be absolute. The clock starts after the change of directory.
        fs::current_path(folder.Path());
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Leaves the folder before its object is destroyed at the end of the pass, so that the
        // process does not stay in it.
        fs::current_path(folder.Path().parent_path());
    }
    return best;
}

// The shell inherits the working directory set by Seconds. awk opens each output file once and
// goes on writing to it, so all periods of a table end up together, for example in subjects.xls.
void SplitWithAwk(const fs::path& path) {
    const std::string command = R"(awk -F '\t' '{ print > ($3 ".xls") }' ')" + path.string() + "'";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("awk failed");
    }
}

void Run() {
    test::TestApp app;
    const test::TempFolder inputs;
    const fs::path large = inputs / "large.xls";
    const fs::path small = inputs / "small.xls";
    const fs::path keys = inputs / "keys.xls";
    WriteTablesFile(large, kFileSize);
    WriteTablesFile(small, kFileSize / 10);
    WriteKeyFile(keys);

    // Measured first, because this time is the limit for both Separate Tables and Append Files.
    const double awk = Seconds([&] { SplitWithAwk(large); });
    ReportAtMost("Separate Tables, 200 MB",
                 Seconds([&] { SeparateTables(std::vector{large}, SeparateMode::Session); }), awk, "s",
                 "awk");
    ReportAtMost("Append Files, 200 MB", Seconds([&] {
                     AppendFiles({{large}, "out.xls"});
                 }),
                 awk, "s", "awk");

    const auto join = [&](const fs::path& data) {
        return Seconds([&] { JoinFiles({data, "Subject", keys, "Subject", "out.xls"}); });
    };
    const double largeJoin = join(large);
    Report("Join Files, 200 MB", largeJoin, "s");
    // Ten times the data should take about ten times as long. The limit of 15 leaves room for
    // noise, while quadratic work would come near 100.
    ReportAtMost("Join Files, 200 MB against 20 MB", largeJoin / join(small), 15, "x", "linear");
    // Read after all the runs, so that it covers each tool. The limit is far below the 200 MB of
    // input, which a tool therefore cannot hold in memory as a whole.
    ReportAtMost("Peak memory of all three", PeakMegabytes(), kMemoryLimit, "MB");

    // A message or question means that a tool met something unexpected, and its time may then be
    // that of unfinished work.
    if (!app.TakeMessages().empty() || !app.world.dialogs.questions.empty()) {
        throw std::runtime_error("a tool did not run to its end");
    }
}

}  // namespace
}  // namespace murvel::bench

int main() {
    return murvel::bench::RunMeasurements(murvel::bench::Run);
}
