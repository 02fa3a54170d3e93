#pragma once

namespace Velmora {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowProjection { CloseFit, StableFit };
enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };

// How much the device is asked to do. The window follows vSyncCount; the rest concerns lights, shadows and solid
// models, which a flat world does not have, and is only kept.
struct QualitySettings {
    int pixelLightCount = 0;
    int masterTextureLimit = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
    int antiAliasing = 0; // samples
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    int particleRaycastBudget = 0;
    int shadowResolution = 0;
    ShadowProjection shadowProjection = ShadowProjection::CloseFit;
    float shadowDistance = 0;
    float shadowNearPlaneOffset = 0;
    BlendWeights blendWeights = BlendWeights::OneBone;
    int vSyncCount = 1; // refreshes of the display that a frame waits for
    float lodBias = 1;
    int maximumLODLevel = 0;
    int asyncUploadTimeSlice = 0;  // milliseconds
    int asyncUploadBufferSize = 0; // megabytes

    static QualitySettings& Current()
    {
        static QualitySettings settings;
        return settings;
    }
};

} // namespace Velmora
