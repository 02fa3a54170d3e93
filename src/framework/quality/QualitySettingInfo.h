/*
 * Holds the values of one quality preset as they are stored in the device database. Applying a
 * preset copies engine values into the current quality settings, but the three switches are not
 * part of that copy, so code that honours them has to read them from the preset itself.
 */
#pragma once

#include "engine/core/Record.h"
#include "engine/gfx/QualitySettings.h"

namespace Velmora {

// A quality preset: three switches that lighten the stage, and the engine's own settings.
struct QualitySettingInfo {
    // A family takes 0 to mean that it has no preset of its own, so a preset with this ID can be
    // reached through a bucket but not as a family's override.
    int32_t uniqueID = 0;
    bool removeFX = false;
    bool removeBlurTransition = false;
    bool simplifiedBlurEffect = false;
    int PixelLightCount = 3;
    int masterTextureLimit = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::ForceEnable;
    int antiAliasing = 1; // 0 to 3: none, 2, 4 or 8 samples
    bool realtimeReflectionProbes = true;
    bool billboardsFaceCameraPosition = true;
    int shadows = 2;
    int shadowResolution = 2;
    ShadowProjection shadowProjection = ShadowProjection::StableFit;
    float shadowDistance = 70;
    float shadowNearPlaneOffset = 2;
    int shadowCascades = 1;
    float shadowCascade2Split = 0;
    Vec3 shadowCascade4Split{0};
    BlendWeights blendWeights = BlendWeights::FourBones;
    int vSyncCount = 1;
    float lodBias = 1.5f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 1024;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 4;

    int32_t ID() const { return uniqueID; }
    void ApplyBuiltinVantorQualitySettings() const;

    // A new field has to be entered here as well as declared above, or it is no part of the
    // record.
    RECORD(uniqueID, removeFX, removeBlurTransition, simplifiedBlurEffect, PixelLightCount, masterTextureLimit,
           anisotropicFiltering, antiAliasing, realtimeReflectionProbes, billboardsFaceCameraPosition, shadows,
           shadowResolution, shadowProjection, shadowDistance, shadowNearPlaneOffset, shadowCascades,
           shadowCascade2Split, shadowCascade4Split, blendWeights, vSyncCount, lodBias, maximumLODLevel,
           particleRaycastBudget, asyncUploadTimeSlice, asyncUploadBufferSize)
};

} // namespace Velmora
