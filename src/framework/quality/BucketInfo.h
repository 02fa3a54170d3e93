#pragma once

#include "engine/core/Record.h"

// What the device database is made of: devices form families, and families and graphics chips fall into buckets.
namespace Velmora {

struct BucketInfo {
    std::string BucketName;
    std::vector<std::string> DeviceFamilyNameList; // in natural order
    std::vector<std::string> GPUList;              // keys of the database's chips
    int32_t QualitySettingID = 0;

    const std::vector<std::string>& GetFamilyInfoNameList() const { return DeviceFamilyNameList; }
    const std::vector<std::string>& GetGPUList() const { return GPUList; }
    void AddFamilyInfoName(const std::string& name);
    void RemoveFamilyInfoName(const std::string& name) { std::erase(DeviceFamilyNameList, name); }
    void AddGPUName(const std::string& name);
    void RemoveGPUName(const std::string& name) { std::erase(GPUList, name); }

    RECORD(BucketName, DeviceFamilyNameList, GPUList, QualitySettingID)
};

struct FamilyInfo {
    std::string FamilyName;
    std::string CategoryName;
    std::vector<std::string> DeviceNameList;
    int32_t QualitySettingID = 0; // in place of the bucket's, unless it is 0

    RECORD(FamilyName, CategoryName, DeviceNameList, QualitySettingID)
};

struct DeviceInfo {
    std::string Name;
    std::string Manufacturer;
    std::string CodeName;
    std::string ModelName;
    std::string NrvCategory;

    RECORD(Name, Manufacturer, CodeName, ModelName, NrvCategory)
};

struct GPUInfo {
    std::string FullName;
    std::string Vendor;
    std::string GPUName;

    RECORD(FullName, Vendor, GPUName)
};

// The rest is for the tools that fill the database.

struct GPURatingInfo {
    std::vector<std::string> GPUList;
    std::string RatingName;
    int32_t QualitySettingID = 0;

    RECORD(GPUList, RatingName, QualitySettingID)
};

struct DeviceImportData {
    std::string RetailBranding;
    std::string MarketingName;
    std::string Device;
    std::string Model;
    std::string Category;
    std::string Range;

    RECORD(RetailBranding, MarketingName, Device, Model, Category, Range)
};

struct GPUImportData {
    std::string Vendor;
    std::string GPUName;
    std::string Range;

    RECORD(Vendor, GPUName, Range)
};

struct ImportData {
    std::vector<DeviceImportData> m_DeviceImportDataList;
    std::vector<GPUImportData> m_GPUImportDataList;

    RECORD(m_DeviceImportDataList, m_GPUImportDataList)
};

} // namespace Velmora
