/*
 * Copies a preset into the engine's current quality settings by one assignment of a whole new
 * value.
 */
#include "framework/quality/QualitySettingInfo.h"

namespace Velmora {

void QualitySettingInfo::ApplyBuiltinVantorQualitySettings() const
{
    // The preset stores an index into this table, not a sample count: 2 gives 4 samples. The clamp
    // keeps the index within 0 to 3, so 8 is read as 3 and gives 8 samples.
    constexpr std::array SAMPLE_COUNTS{0, 2, 4, 8};

    // Designated initializers must follow the order in which QualitySettings declares its fields.
    QualitySettings::Current() = {
        .pixelLightCount = PixelLightCount,
        .masterTextureLimit = masterTextureLimit,
        .anisotropicFiltering = anisotropicFiltering,
        .antiAliasing = SAMPLE_COUNTS[std::clamp<ptrdiff_t>(antiAliasing, 0, std::ssize(SAMPLE_COUNTS) - 1)],
        .realtimeReflectionProbes = realtimeReflectionProbes,
        .billboardsFaceCameraPosition = billboardsFaceCameraPosition,
        .particleRaycastBudget = particleRaycastBudget,
        .shadowResolution = shadowResolution,
        .shadowProjection = shadowProjection,
        .shadowDistance = shadowDistance,
        .shadowNearPlaneOffset = shadowNearPlaneOffset,
        .blendWeights = blendWeights,
        .vSyncCount = vSyncCount,
        .lodBias = lodBias,
        .maximumLODLevel = maximumLODLevel,
        .asyncUploadTimeSlice = asyncUploadTimeSlice,
        .asyncUploadBufferSize = asyncUploadBufferSize,
    };
}

} // namespace Velmora
