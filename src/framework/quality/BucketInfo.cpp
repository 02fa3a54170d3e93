/*
 * Adds names to a bucket's two lists while keeping them free of duplicates; the family list is
 * sorted again after each insertion, whereas chip keys stay in the order they were added.
 */
#include "framework/quality/BucketInfo.h"

#include "framework/utils/CompareNaturalSort.h"

namespace Velmora {

void BucketInfo::AddFamilyInfoName(const std::string& name)
{
    if (std::ranges::count(DeviceFamilyNameList, name) > 0)
        return;
    DeviceFamilyNameList.push_back(name);
    std::ranges::sort(DeviceFamilyNameList, [](const std::string& a, const std::string& b) {
        return CompareNaturalSort::CompareNatural(a, b) < 0;
    });
}

void BucketInfo::AddGPUName(const std::string& name)
{
    if (std::ranges::count(GPUList, name) == 0)
        GPUList.push_back(name);
}

} // namespace Velmora
