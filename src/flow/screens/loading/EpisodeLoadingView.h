#pragma once

#include "content/records/DownloadFailure.h"
#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

class Slider;
class Text;
struct EpisodeInfo;

// Names the episode that is being loaded, shows how far the load has come, and offers a retry when it fails.
class EpisodeLoadingView final : public Component {
public:
    static void Build(SceneObject& root);

    void SetInfo(const EpisodeInfo& episode, uint32_t progression);
    void OnNetworkError(Action retryAction);
    void OnDownloadFailed(DownloadFailure failure, Action retryAction);
    void OnLoadingError(Action retryAction);
    void OnStorageError(Action retryAction, Action homeAction);
    void OnContentMissing(Action homeAction);

private:
    void OnCreate() override;

    Routine ShowProgress();

    Ref<Text> m_EpisodeTitle;
    Ref<Text> m_EpisodeNumber;
    Ref<Text> m_ProgressionText;
    Ref<Text> m_LoadingText;
    Ref<Slider> m_ProgressBar;
    LocalizableString m_LoadingStr;     // {0} percent
    LocalizableString m_DownloadingStr; // {0} percent, {1} megabytes
};

} // namespace Velmora
