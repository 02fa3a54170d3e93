#pragma once

namespace Velmora {

// For a panel's OnUpdate: whether the back key went down in this frame with no pop-up open to answer it.
// If so the key is the caller's, and nobody else sees it.
[[nodiscard]] bool TakeBackKey();

} // namespace Velmora
