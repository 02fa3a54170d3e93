#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class CustomButton;
class RectTransform;
class Text;
class Writer;

// A post on the heroine's blog: it is typed out, and then its buttons come and its likes are counted up.
class BlogEntry final : public Component {
public:
    // Makes the hidden entry in a parent that covers the screen. What its buttons do is for the caller to bind.
    static BlogEntry& Build(SceneObject& parent);

    std::string content;
    Ref<CustomButton> shareButton;
    Ref<CustomButton> homeButton;

    void Post(std::string title, std::string text, int day, int month, int likes);
    void Display(int likesCount);
    static void OpenWiki(std::string_view articleName);

private:
    void OnFinishedWriting();
    Routine CountLikes();

    Ref<Writer> m_Writer;
    Ref<SceneObject> m_Buttons;
    int m_LikesCount = 1254;
    float m_LikesAnimationSpeed = 3; // the count takes one second over this
    Ref<Text> m_LikesCountDisplay;
    Ref<RectTransform> m_HeartIcon;
    float m_HeartBeatSpeed = 3; // radians a second
    Ref<Text> m_DateText;
    Ref<Text> m_PostTitle;
    Ref<Text> m_AuthorText;
};

} // namespace Velmora
