#pragma once

#include "framework/Singleton.h"
#include "store/records/CustomVendorProduct.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameDB;

// The catalogue of what is sold for gems, built once, from the first game database that it sees.
class CustomVendor : public Singleton<CustomVendor> {
public:
    void Initialize();

    // Of an id that is listed twice the first entry counts, as it does for the server that charges.
    void FillProductList(const GameDB& gameDB);

    std::optional<CustomVendorProduct> RequestProduct(const std::string& productID);

    // Skips unknown ids. None when there is no catalogue.
    std::optional<std::vector<CustomVendorProduct>> RequestProducts(const std::vector<std::string>& productIDs);

private:
    bool m_IsInitialized = false;
    std::optional<std::map<std::string, CustomVendorProduct>> m_ProductList;
};

} // namespace Velmora
