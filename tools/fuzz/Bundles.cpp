/*
 * Feeds damaged asset archives to the bundle reader. The mutator unpacks an archive, changes one
 * entry and packs it again; Fuzz then opens the result and loads each asset that it names.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Zip.h"
#include "tools/fuzz/Entry.h"

extern "C" size_t LLVMFuzzerMutate(char* bytes, size_t size, size_t maxSize);

// Damage to an archive seldom gets past its checksums, so most changes are made to one entry and packed again.
extern "C" size_t LLVMFuzzerCustomMutator(char* bytes, size_t size, size_t maxSize, unsigned seed)
{
    constexpr unsigned ONE_IN = 4;
    constexpr size_t ROOM_TO_GROW = 64;
    auto entries = Velmora::Unzip({bytes, size});
    if (seed % ONE_IN == 0 || !entries || entries->empty())
        return LLVMFuzzerMutate(bytes, size, maxSize);

    // The remainder of the seed chose the branch above, so its quotient picks the entry: seed 11
    // with 3 entries gives 11 / 4 % 3 = 2, the last one.
    std::string& entry = std::next(entries->begin(), static_cast<long>(seed / ONE_IN % entries->size()))->second;
    const size_t length = entry.size();
    entry.resize(length + ROOM_TO_GROW);
    entry.resize(LLVMFuzzerMutate(entry.data(), length, entry.size()));
    const std::string archive = Velmora::Zip(*entries);
    // An archive that has outgrown maxSize is dropped: bytes still holds the input untouched, so
    // its old size is returned.
    return archive.size() <= maxSize ? archive.copy(bytes, maxSize) : size;
}

void Velmora::Fuzz(std::string_view bytes)
{
    const auto bundle = AssetBundle::OpenBytes(bytes);
    if (!bundle)
        return;
    for (const std::string& name : (*bundle)->GetAllAssetNames())
        (*bundle)->LoadAsset(name);
}
