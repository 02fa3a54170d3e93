/*
 * Shows a blog post that types itself out. Post fills in the texts, hides the buttons and starts
 * the writer; when that reports its end, OnFinishedWriting fades the buttons in and CountLikes
 * counts up the likes beside a beating heart. A new post may replace one that is still running, so
 * Post first switches the object off and renews its subscription to the writer.
 */
#include "presentation/dialogue/BlogEntry.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "flow/OutsidePages.h"
#include "framework/animation/CustomButton.h"
#include "player/Player.h"
#include "presentation/dialogue/Writer.h"

#include <chrono>

namespace Velmora {
namespace {

// The weekday is worked out from this year. It is a leap year, so February 29 is a valid day.
constexpr std::chrono::year BLOG_YEAR{2016};
constexpr float HEART_SWELL = 1.3f;
constexpr float BUTTON_FADE_DURATION = 0.3f;

// "Friday, March 4"; empty for a day that the year does not have.
std::string DateLine(int day, int month)
{
    constexpr std::array WEEKDAYS{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    constexpr std::array MONTHS{"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

    // The calendar types keep a month and a day in a single byte, where 260 could turn into a
    // valid 4. Clamped to 255 or 0, such a value fails the check below, which also keeps month - 1
    // inside the table.
    const std::chrono::year_month_day date =
        BLOG_YEAR / std::clamp(month, 0, UINT8_MAX) / std::clamp(day, 0, UINT8_MAX);
    if (!date.ok())
        return {};
    return fmt::format("{}, {} {}", WEEKDAYS[std::chrono::weekday(date).c_encoding()], MONTHS[month - 1], day);
}

} // namespace

void BlogEntry::Post(std::string title, std::string text, int day, int month, int likes)
{
    const Player& player = Player::Instance();
    content = std::move(text);
    m_PostTitle->setText(title);
    m_AuthorText->setText("Last Blog Entry by " + RichText::Escape(player.firstName() + player.lastName()));
    m_DateText->setText(DateLine(day, month));

    object().SetActive(false); // ends the typing and the count of an earlier post
    Display(likes);
    m_Writer->Initialize();
    m_Buttons->SetActive(false);
    homeButton->object().SetActive(false);

    // An earlier post that was cut short has not removed its handler; adding a second one would
    // start the count twice.
    m_Writer->OnFinishedWriting -= Bind(this, &BlogEntry::OnFinishedWriting);
    m_Writer->OnFinishedWriting += Bind(this, &BlogEntry::OnFinishedWriting);
    m_Writer->Write(content, true, true);
}

void BlogEntry::Display(int likesCount)
{
    m_LikesCount = likesCount;
    object().SetActive(true);
}

// "Name#Section" opens the article at that section: the name and the section are escaped, the mark between them is not.
void BlogEntry::OpenWiki(std::string_view articleName)
{
    const size_t anchor = articleName.find('#');
    // "Cats#Food habits" becomes the address followed by "Cats#Food%20habits". Without a mark,
    // substr takes the whole name.
    std::string address = OutsidePages::encyclopedia() + Strings::PercentEncode(articleName.substr(0, anchor));
    if (anchor != std::string_view::npos)
        address += "#" + Strings::PercentEncode(articleName.substr(anchor + 1));
    Device::OpenURL(address);
}

void BlogEntry::OnFinishedWriting()
{
    m_Writer->OnFinishedWriting -= Bind(this, &BlogEntry::OnFinishedWriting);
    for (SceneObject* buttons : {&*m_Buttons, &homeButton->object()}) {
        buttons->SetActive(true);
        for (Graphic* graphic : buttons->GetComponentsInChildren<Graphic>()) {
            // Starts the fade from nothing, whatever alpha an earlier post left behind.
            graphic->renderAlpha = 0;
            graphic->CrossFadeAlpha(1, BUTTON_FADE_DURATION);
        }
    }
    StartRoutine(CountLikes());
}

// The heart beats on until it is all but at rest.
Routine BlogEntry::CountLikes()
{
    for (float progress = 0, beat = 0;;) {
        const float step = Time::deltaTime() * m_LikesAnimationSpeed;
        progress += step;
        beat += Time::deltaTime() * m_HeartBeatSpeed;
        // Rounded down: 250 likes show 125 at half progress, and the full number appears once
        // progress reaches 1. The double keeps large counts exact, which a float does not above
        // 16,777,216.
        m_LikesCountDisplay->setText(
            std::to_string(static_cast<int>(static_cast<double>(m_LikesCount) * Clamp01(progress))));

        const float scale = Lerp(1, HEART_SWELL, std::abs(std::sin(beat)));
        // The scale hardly ever lands on exactly 1 in a frame, so being within one step of it is
        // enough, and the next line sets it to 1.
        const bool isOver = progress >= 1 && scale <= 1 + step;
        m_HeartIcon->transform().localScale = isOver ? Vec3(1) : Vec3(scale, scale, 1);
        if (isOver)
            co_return;
        co_await NextFrame();
    }
}

} // namespace Velmora
