/*
 * Packs named byte strings into a zip archive in memory and unpacks them again, using libzip. Zip
 * writes into an empty buffer source, closes the archive and reads the buffer back; Unzip opens
 * the given bytes read-only and checks the count, sizes and checksums of the entries. Zip throws
 * on failure, whereas Unzip and UnzipFile return a Failure. Equal input gives equal entry order
 * and dates, as the map is sorted and the date is fixed.
 */
#include "engine/assets/Zip.h"

#include "engine/device/Files.h"

#include <cstdio>
#include <fmt/core.h>
#include <stdexcept>
#include <zip.h>

namespace Velmora {

namespace {

constexpr uintmax_t MAX_ARCHIVE_SIZE = 512 << 20;
constexpr zip_int64_t MAX_ENTRIES = 1 << 15;
// 1 January 1980, the first date of the format: no clock gets into an archive.
constexpr zip_uint16_t FIXED_DOS_DATE = (1 << 5) | 1;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Buffer = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

Buffer BufferOver(std::string_view bytes)
{
    // The 0 tells libzip not to free the bytes: they stay the caller's and must outlive the
    // source.
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free};
}

Result<Archive> Open(const Buffer& buffer, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(buffer.get(), flags, &error), &zip_discard);
    // Copied before zip_error_fini, which ends the life of the text.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    // A failed open leaves the reference with the caller, so zip_source_keep must not run on this
    // path.
    if (!archive)
        return Failure{reason};
    zip_source_keep(buffer.get()); // the archive took the caller's reference
    return archive;
}

bool ReadEntry(zip_t* archive, zip_uint64_t index, std::string& bytes)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), &zip_fclose);
    char beyond = 0; // the checksum is compared by the read that meets the end
    // A short read fails, and so does an entry that goes on past its stated size.
    return entry && zip_fread(entry.get(), bytes.data(), bytes.size()) == std::ssize(bytes)
           && zip_fread(entry.get(), &beyond, 1) == 0;
}

void AddEntry(zip_t* archive, const std::string& name, std::string_view bytes)
{
    Buffer content = BufferOver(bytes);
    // libzip reads the content when the archive is closed, so the bytes must last until then; in
    // Zip they belong to the caller's map.
    const zip_int64_t added = zip_file_add(archive, name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    if (added < 0)
        throw std::runtime_error(fmt::format("cannot archive {}: {}", name, zip_strerror(archive)));
    // The archive now owns one reference and `content` releases another on return.
    zip_source_keep(content.get());
    const auto index = static_cast<zip_uint64_t>(added);
    // Stored without compression, which Unzip relies on when it bounds the entries by the
    // archive's size.
    zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    zip_file_set_dostime(archive, index, 0, FIXED_DOS_DATE, 0);
}

std::string BytesOf(const Buffer& buffer)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        throw std::runtime_error("cannot read an archive back");
    std::string bytes(stat.size, '\0');
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

} // namespace

std::string Zip(const AssetFiles& files)
{
    // libzip writes no archive without entries, so there would be nothing to read back.
    if (files.empty())
        return {};
    const Buffer buffer = BufferOver({});
    auto archive = Open(buffer, ZIP_TRUNCATE);
    if (!archive)
        throw std::runtime_error(archive.error());
    for (const auto& [name, bytes] : files)
        AddEntry(archive->get(), name, bytes);
    // A failed close does not free the archive; its owner still discards it after the error text
    // is copied.
    if (zip_close(archive->get()) != 0)
        throw std::runtime_error(zip_strerror(archive->get()));
    std::ignore = archive->release(); // closing freed it
    return BytesOf(buffer);
}

Result<AssetFiles> Unzip(std::string_view bytes)
{
    const Buffer buffer = BufferOver(bytes);
    const auto archive = Open(buffer, ZIP_RDONLY);
    if (!archive)
        return Failure{archive.error()};
    const zip_int64_t count = zip_get_num_entries(archive->get(), 0);
    if (count > MAX_ENTRIES)
        return Failure{"Too many entries"};

    AssetFiles files;
    // Uncompressed entries cannot add up to more than the archive. With 1000 bytes, an entry of
    // 600 leaves 400, and a second of 500 is refused before its memory is allocated.
    size_t budget = bytes.size();
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive->get(), index, 0, &stat) != 0)
            return Failure{zip_strerror(archive->get())};
        if (stat.size > budget)
            return Failure{"The entries are larger than the archive"};
        budget -= stat.size;
        std::string content(stat.size, '\0');
        if (!ReadEntry(archive->get(), index, content))
            return Failure{fmt::format("The entry {} is damaged", index)};
        // If two entries share a name, the first one stays.
        files.emplace(stat.name, std::move(content));
    }
    return files;
}

Result<AssetFiles> UnzipFile(const std::filesystem::path& file)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return Failure{error.message()};
    // Checked before the read, so an oversized file never gets into memory.
    if (size > MAX_ARCHIVE_SIZE)
        return Failure{"The file is too large"};
    const auto bytes = Files::Read(file);
    if (!bytes)
        return Failure{bytes.error()};
    return Unzip(*bytes);
}

} // namespace Velmora
