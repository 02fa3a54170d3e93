/*
 * Looks up products in a map that is filled on the first request for which a game database exists.
 * RequestProduct is a lookup of one id through RequestProducts, which calls Initialize itself, so
 * callers need no set-up.
 */
#include "store/CustomVendor.h"

#include "player/GameDBUtils.h"

namespace Velmora {

void CustomVendor::Initialize()
{
    if (m_IsInitialized)
        return;
    // Without a database the flag stays down, and the next request tries again.
    if (const auto gameDB = GameDBUtils::GetGameDB()) {
        FillProductList(*gameDB);
        m_IsInitialized = true;
    }
}

void CustomVendor::FillProductList(const GameDB& gameDB)
{
    // The list then stays unset while Initialize still marks itself done, so later requests keep
    // returning none.
    if (!gameDB.customVendorProducts)
        return;
    m_ProductList.emplace();
    for (const CustomVendorProduct& product : *gameDB.customVendorProducts)
        m_ProductList->emplace(product.id, product);
}

std::optional<CustomVendorProduct> CustomVendor::RequestProduct(const std::string& productID)
{
    const auto products = RequestProducts({productID});
    if (!products || products->empty())
        return std::nullopt;
    return products->front();
}

std::optional<std::vector<CustomVendorProduct>>
CustomVendor::RequestProducts(const std::vector<std::string>& productIDs)
{
    Initialize();
    if (!m_IsInitialized || !m_ProductList)
        return std::nullopt;
    std::vector<CustomVendorProduct> products;
    // Results follow the order of the ids asked for, not that of the catalogue.
    for (const std::string& id : productIDs) {
        if (const auto product = m_ProductList->find(id); product != m_ProductList->end())
            products.push_back(product->second);
    }
    return products;
}

} // namespace Velmora
