#pragma once

#include "engine/ui/Image.h"
#include "presentation/dialogue/SayParameters.h"

namespace Velmora {

class Text;
class Writer;

// The balloon of a line: it fits itself to the text, makes its entrance and lets the typewriter write.
class SpeechBubble final : public Graphic {
public:
    using Type = SpeechBubbleType;

    Event<> onStartWrite;
    float cornerRadius = 0; // no more than the margin, where the pointer begins
    Image::Shadow shadow;

    // Makes a hidden bubble under the parent.
    static SpeechBubble& Build(SceneObject& parent);

    Ref<CanvasGroup> canvasGroup() const { return m_CanvasGroup; }
    float baseHeight() const { return m_BaseHeight; }
    Type type() const { return m_BubbleType; }

    // A line that is still running is completed first.
    void Say(const VLMRSayParameters& parameters);
    void Say(const SayParameters& parameters) { Say(VLMRSayParameters{parameters}); }
    void Say(std::string text, std::string name, Type type);

    void UpdateText(const std::string& text, bool isPlayer);
    void UpdateCharacterName(std::string newName);
    void SetType(Type type) { m_BubbleType = type; }
    void Hide(bool fade);

    // Stands the bubble on its base height, which leaves room for answers below it.
    void MoveToBaseHeight(float duration);

private:
    struct WidthRange {
        float min = 80;
        float max = 100;
    };

    void OnCreate() override;
    void FillMesh(Mesh& mesh, const Rect& rect) const override;

    void UpdateContainerSize(std::string_view text, bool isPlayer);
    void SetName(std::string name);
    void PlaceBubble(const SayParameters& parameters);
    void PlaceNameBox();
    void OnLineDone(uint32_t line);
    void OnWriterWaits();

    Routine Present(VLMRSayParameters parameters);
    Routine Animate(bool isThinking, bool isAfterChoice);
    Routine PopIn();
    Routine SlideUp();
    Routine AwaitMorph();
    Routine BlinkNextArrow();
    Routine FadeOut();

    float m_Margin = 5;
    float m_PointerSize = 10; // its depth; its base is twice as wide
    WidthRange m_PlayerWidth;
    WidthRange m_NPCWidth;
    Color m_PlayerNameBoxColor{1, 0, 0, 1};
    Color m_NPCNameBoxColor{0, 1, 0, 1};
    float m_FadeDuration = 0.5f;
    float m_OffsetX = 150;
    float m_BaseHeight = 0;
    float m_ThoughtHeight = 0;
    float m_SlideStartHeight = 0;
    float m_NameBoxOverlap = 0;

    Ref<Text> m_Text;
    Ref<Text> m_NameText;
    Ref<RectTransform> m_NameBox;
    Ref<Image> m_NameBoxBG;
    Ref<Graphic> m_NextArrow;
    Ref<Graphic> m_ThoughtBubble;
    Ref<Writer> m_Writer;
    Ref<CanvasGroup> m_CanvasGroup;

    Action m_OnComplete;
    Type m_BubbleType = Type::Player;
    bool m_FadeWhenDone = false;
    uint32_t m_Line = 0; // counts the lines, so that an interrupted one cannot complete its successor
};

} // namespace Velmora
