/*
 * Hashes bytes with 64-bit XXH3, in one call from memory or through a streaming state from a file;
 * both give the same value for the same bytes.
 */
#include "host/file_hash.h"

#include <xxhash.h>

#include <fstream>
#include <memory>
#include <vector>

namespace casevane::host {

quint64 hashBytes(QByteArrayView bytes) { return XXH3_64bits(bytes.data(), static_cast<size_t>(bytes.size())); }

std::optional<quint64> hashFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
    if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return std::nullopt;
    // A large file is read a piece at a time, never whole.
    std::vector<char> piece(1 << 20);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const std::streamsize got = in.gcount();
        // The last read usually comes up short and sets the fail bit, yet its bytes count: 1 MiB
        // plus 10 bytes arrives as 1048576, then 10.
        if (got > 0) XXH3_64bits_update(state.get(), piece.data(), static_cast<size_t>(got));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) return std::nullopt;
    return XXH3_64bits_digest(state.get());
}

}  // namespace casevane::host
