/*
 * Stores a table of 32-bit words behind a fixed header and takes it back only when the whole file
 * fits what the caller expects. writeTableFile records version, word count and checksum;
 * readTableFile tests them in turn, logs the first mismatch and returns no table. Header and words
 * are raw memory images, so a file suits machines with the same byte order.
 */
#include "solvers/TableFile.h"

#include "solvers/SolverLog.h"

#include <array>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace cubie {

namespace {

constexpr std::array<char, 8> kMagic{'c', 'u', 'b', 'e', '-', 't', 'b', 'l'};

struct Header {
    std::array<char, 8> magic = kMagic;
    uint32_t version = 0;
    uint32_t reserved = 0;
    uint64_t words = 0;
    uint64_t checksum = 0;
};
// The struct's bytes go to the file as they are, so it may hold no padding: 8 + 4 + 4 + 8 + 8 is
// 32.
static_assert(sizeof(Header) == 32);

// Each step is a one-to-one map of the running value for a given word, so any single changed word
// changes the result.
uint64_t checksum(std::span<const uint32_t> words) {
    // The length is mixed in because an odd last word is paired with zero: without it, one word
    // and the same word followed by 0 would agree. The multiplier is odd, so multiplying modulo
    // 2^64 loses nothing.
    uint64_t h = 0xcbf29ce484222325u ^ words.size();
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const uint64_t high = i + 1 < words.size() ? uint64_t{words[i + 1]} << 32 : 0;
        h = (h ^ (high | words[i])) * 0x100000001b3u;
    }
    return h;
}

void logRefused(const std::filesystem::path& file, const std::string& why) {
    solverLog("Table file " + file.string() + ": " + why);
}

} // namespace

std::optional<std::vector<uint32_t>> readTableFile(const std::filesystem::path& file, uint32_t version,
                                                   std::size_t words) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logRefused(file, "cannot be read");
        return std::nullopt;
    }
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        logRefused(file, "truncated in its header");
        return std::nullopt;
    }
    if (header.magic != kMagic) {
        logRefused(file, "not a table file");
        return std::nullopt;
    }
    if (header.version != version) {
        logRefused(file, "version " + std::to_string(header.version) + ", not " + std::to_string(version));
        return std::nullopt;
    }
    if (header.words != words) {
        logRefused(file, "holds " + std::to_string(header.words) + " words, not " + std::to_string(words));
        return std::nullopt;
    }
    // Sized from the caller's count, which the header has just matched, so a damaged count never
    // decides the allocation.
    std::vector<uint32_t> table(words);
    const auto bytes = static_cast<std::streamsize>(words * sizeof(uint32_t));
    in.read(reinterpret_cast<char*>(table.data()), bytes);
    if (in.gcount() != bytes) {
        logRefused(file, "truncated: " + std::to_string(in.gcount()) + " of " + std::to_string(bytes) +
                             " table bytes");
        return std::nullopt;
    }
    // An exact read does not yet report the end of the file, so one more byte is looked for.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        logRefused(file, "longer than its table");
        return std::nullopt;
    }
    if (checksum(table) != header.checksum) {
        logRefused(file, "checksum does not match");
        return std::nullopt;
    }
    return table;
}

bool writeTableFile(const std::filesystem::path& file, uint32_t version, std::span<const uint32_t> words) {
    std::error_code error;
    // A folder that already exists is no error, so error is tested rather than the returned bool.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        logRefused(file, "cannot make its folder: " + error.message());
        return false;
    }
    // A name of its own, so that two processes writing at once do not mix their bytes.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(std::random_device()()) + ".tmp";
    const Header header{kMagic, version, 0, words.size(), checksum(words)};
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(words.data()),
                  static_cast<std::streamsize>(words.size() * sizeof(uint32_t)));
        // Closing flushes the last bytes, so the stream is tested only afterwards; a failed open
        // or an earlier failed write still shows then.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            logRefused(file, "cannot be written");
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The text is copied first because the removal below reuses error.
        const std::string why = error.message();
        std::filesystem::remove(temporary, error);
        logRefused(file, "cannot be replaced: " + why);
        return false;
    }
    return true;
}

} // namespace cubie
