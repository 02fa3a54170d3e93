/*
 * Serves the story framework's tuning through static accessors over one shared record, which the
 * base class loads at the first access. The accessors for single values go through values() and
 * throw when the record can't be loaded, while GetInstance returns null instead. The fields are
 * private and have no setters, so callers only read them.
 */
#pragma once

#include "framework/settings/CustomProjectSettings.h"

namespace Velmora {

// The tuning of the story framework.
class LeToolSettings : public CustomProjectSettings<LeToolSettings> {
public:
    // For callers that can do without the settings, or want to test for them before using the
    // throwing accessors.
    static const LeToolSettings* GetInstance() { return instance(); }

    static int dialogueMaxCharacter() { return values().m_DialogueMaxCharacter; }
    static int choiceMaxCharacter() { return values().m_ChoiceMaxCharacter; }
    static std::string highlightColor(); // "#RRGGBBAA"

    static std::shared_ptr<TextAsset> localizationFile();
    // The reference points into the shared record and is valid until Use() replaces that record.
    static const std::vector<std::string>& supportedLanguages() { return values().m_SupportedLanguages; }
    static bool IsLanguageSupported(std::string_view code);

    static float sidePositionsOffsetRatio() { return values().m_SidePositionsOffset; }
    static float characterMoveDuration() { return values().m_CharacterMoveDuration; }
    static float initialFOV() { return values().m_InitialFOV; }
    static float zoomFOV() { return values().m_ZoomFOV; }
    static float zoomLookAtHeight() { return values().m_ZoomLookAtHeight; }
    static float foregroundDistance() { return values().m_ForegroundDistance; }

    static float blurSize() { return values().m_BlurSize; }
    static int blurIterations() { return values().m_BlurIterations; }
    // The field behind this is m_Downsample, without the "blur", and the record lists it under
    // that name.
    static int blurDownsample() { return values().m_Downsample; }
    static float simpleBlurSize() { return values().m_SimpleBlurSize; }
    static int simpleBlurIterations() { return values().m_SimpleBlurIterations; }
    static int simpleBlurDownsample() { return values().m_SimpleDownsample; }

    // The episodes that ship inside the application.
    static const std::vector<std::string>& includedStoryNames() { return values().m_IncludedStoryNames; }
    static bool IsEmbeddedStory(std::string_view episodeId);

    static const std::string& soundBanksPath() { return values().m_SoundBanksPath; }

    RECORD(m_DialogueMaxCharacter, m_ChoiceMaxCharacter, m_HighlightColor, m_LocalizationFile, m_SupportedLanguages,
           m_SidePositionsOffset, m_CharacterMoveDuration, m_InitialFOV, m_ZoomFOV, m_ZoomLookAtHeight,
           m_ForegroundDistance, m_BlurSize, m_BlurIterations, m_Downsample, m_SimpleBlurSize, m_SimpleBlurIterations,
           m_SimpleDownsample, m_IncludedStoryNames, m_SoundBanksPath)

private:
    int m_DialogueMaxCharacter = 60;
    int m_ChoiceMaxCharacter = 30;
    // Opaque blue, with each channel given as a fraction of 1.
    Color m_HighlightColor{0, 0, 1, 1};
    std::string m_LocalizationFile; // the name of a resource
    std::vector<std::string> m_SupportedLanguages;
    float m_SidePositionsOffset = 0.25f;
    float m_CharacterMoveDuration = 0.5f;
    float m_InitialFOV = 60;
    // On a perspective camera, narrowing the view from 60 to 51 degrees enlarges the picture about
    // 1.21 times, which is tan 30° / tan 25.5°.
    float m_ZoomFOV = 51;
    float m_ZoomLookAtHeight = 0.7f;
    float m_ForegroundDistance = 0.1f;
    float m_BlurSize = 3;
    int m_BlurIterations = 2;
    int m_Downsample = 1;
    // These start out equal to the full blur's numbers, so the two differ only where the settings
    // file makes them.
    float m_SimpleBlurSize = 3;
    int m_SimpleBlurIterations = 2;
    int m_SimpleDownsample = 1;
    std::vector<std::string> m_IncludedStoryNames;
    std::string m_SoundBanksPath;
};

} // namespace Velmora
