#include "tools/data_files/output_file.h"

#include <algorithm>

namespace murvel {
namespace {

// Looks at the files themselves, so that links and other spellings of a path count too.
bool IsOneOf(const std::filesystem::path& path, PathSpan others) {
    return std::ranges::any_of(others, [&](const std::filesystem::path& other) {
        std::error_code missing;
        return std::filesystem::equivalent(path, other, missing);
    });
}

}  // namespace

template <typename Operation>
void OutputFile::Checked(Operation operation) {
    try {
        operation();
    } catch (const FileError& error) {
        throw OutputError(m_path, error.Code());
    }
}

OutputFile::OutputFile(std::filesystem::path path, PathSpan inputs, WriteMode mode)
    : m_path(std::move(path)) {
    if (IsOneOf(m_path, inputs)) {
        throw OutputError(m_path, std::make_error_code(std::errc::device_or_resource_busy));
    }
    // A running session holds the writer's lock on its files, which makes this fail.
    Checked([&] { m_file.emplace(m_path, mode); });
}

void OutputFile::Close() {
    Checked([&] { m_file->Close(); });
}

void OutputFile::Write(std::string_view bytes) {
    Checked([&] { m_file->Write(bytes); });
}

void OutputFile::Flush() {
    Checked([&] { m_file->Flush(); });
}

}  // namespace murvel
