#pragma once

namespace Velmora {

// The progress of one request to the LoadManager. The caller makes it with std::make_shared, and polls it.
struct LoadHandler {
    float progression = 0;
    bool isDone = false; // successfully or not
};

} // namespace Velmora
