/*
 * Parses an SVG text with librsvg and draws it, whole or one layer at a time, through Cairo. The
 * constructor refuses outside references, parses the text and reads the drawing's size. Later
 * calls share that handle and use that size as the viewport, so the areas from LayerArea can be
 * passed to Render as they are. Errors from librsvg pass through ThrowIfSet and come out as
 * PackError.
 */
#include "tools/pack/Svg.h"

#include "tools/pack/Source.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <librsvg/rsvg.h>

namespace Velmora {

namespace {

constexpr double CSS_DOTS_PER_INCH = 96;

// Takes over the error and frees it, so the caller must not use it afterwards.
void ThrowIfSet(GError* error)
{
    if (!error)
        return;
    // The message is copied because g_error_free releases the original.
    const std::string message = error->message;
    g_error_free(error);
    throw PackError(message);
}

std::string Selector(std::string_view id)
{
    return fmt::format("#{}", id);
}

// Cairo's pixel is 0xAARRGGBB with the colours multiplied by the alpha.
Color32 FromCairo(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) {
        const uint32_t value = (pixel >> shift) & 0xFF;
        // Divides the alpha out again, with half of it added to round to the nearest: a stored 64
        // at alpha 128 gives (16320 + 64) / 128 = 128. A clear pixel has no colour to recover, and
        // would divide by zero.
        return static_cast<uint8_t>(alpha == 0 ? 0 : (value * 0xFF + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

// What a reference that begins at `offset` names, past its opening quote or bracket.
std::string_view ReferenceAt(std::string_view text, size_t offset)
{
    // The equals sign and the bracket are skipped along with blanks and quotes, so one function
    // serves an attribute, `url(` and `@import`.
    constexpr std::string_view OPENING = " \t\r\n=(\"'";
    const size_t start = text.find_first_not_of(OPENING, offset);
    if (start == std::string_view::npos)
        return {};
    const size_t end = text.find_first_of(")\"' \t\r\n", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// An outside file would be missing wherever the drawing is painted, and leave an empty place. Only a part of the
// drawing itself ("#id") or a picture written into it ("data:") can be referred to.
void RefuseOutsideReferences(std::string_view text)
{
    // This is a plain search through the text, so "xlink:href" is found by its ending, and
    // comments in the drawing are searched too.
    for (const std::string_view keyword : {"href", "url(", "@import"}) {
        for (size_t found = text.find(keyword); found != std::string_view::npos;
             found = text.find(keyword, found + 1)) {
            const size_t after = text.find_first_not_of(" \t\r\n", found + keyword.size());
            if (keyword == "href" && (after == std::string_view::npos || text[after] != '='))
                continue; // the word, not the attribute
            const std::string_view target = ReferenceAt(text, found + keyword.size());
            if (target.empty() || target.starts_with('#') || target.starts_with("data:"))
                continue;
            const auto line = std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(found), '\n') + 1;
            throw PackError(fmt::format("line {}: it refers to \"{}\", outside the drawing, which would be an empty "
                                        "place in the game: draw it in this file, or write a picture in as data:",
                                        line, target));
        }
    }
}

} // namespace

// Defined here so that the header needs none of librsvg's types. The deleter gives up the
// reference when the Svg goes.
struct Svg::Handle {
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> drawing;
};

Svg::Svg(std::string_view text)
{
    RefuseOutsideReferences(text);
    GError* error = nullptr;
    RsvgHandle* drawing = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    // On failure librsvg returns null along with the error, so throwing before the handle is
    // wrapped leaks nothing.
    ThrowIfSet(error);
    m_Handle = std::make_unique<Handle>(Handle{{drawing, &g_object_unref}});
    // Must come before the size is read, since it decides how units become pixels: a width of 1in
    // is 96.
    rsvg_handle_set_dpi(drawing, CSS_DOTS_PER_INCH);
    if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing, &m_Area.width, &m_Area.height))
        throw PackError("the <svg> element needs a width and a height in pixels");
}

// Defined where Handle is complete, as the unique_ptr needs that to delete it.
Svg::~Svg() = default;

bool Svg::HasLayer(std::string_view id) const
{
    return rsvg_handle_has_sub(m_Handle->drawing.get(), Selector(id).c_str());
}

SvgArea Svg::LayerArea(std::string_view id) const
{
    if (!HasLayer(id))
        throw PackError(fmt::format("there is no layer with the id {}", id));
    const RsvgRectangle viewport{0, 0, m_Area.width, m_Area.height};
    RsvgRectangle ink{};
    GError* error = nullptr;
    // Asks for the ink rectangle, which includes strokes. The null stands for the logical one,
    // which leaves them out.
    rsvg_handle_get_geometry_for_layer(m_Handle->drawing.get(), Selector(id).c_str(), &viewport, &ink, nullptr, &error);
    ThrowIfSet(error);
    return {ink.x, ink.y, ink.width, ink.height};
}

Pixels Svg::Render(const SvgArea& area, double scale, std::string_view layerId) const
{
    const long width = std::lround(area.width * scale);
    const long height = std::lround(area.height * scale);
    // Checked before any memory is taken for the picture, and after rounding, so an area 0.4
    // pixels wide at scale 1 is refused.
    if (std::min(width, height) < 1 || std::max(width, height) > Pixels::MAX_SIDE)
        throw PackError(fmt::format("cannot draw {} x {} pixels: a side is 1 to {}", width, height, Pixels::MAX_SIDE));
    Pixels pixels(static_cast<int>(width), static_cast<int>(height));

    // Starts as zeros, which is fully clear, so places without paint stay clear. Cairo draws
    // straight into this memory, so it must outlive the surface.
    std::vector<uint32_t> canvas(pixels.colors.size());
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(canvas.data()), CAIRO_FORMAT_ARGB32,
                                            pixels.width, pixels.height, pixels.width * int{sizeof(uint32_t)});
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    // Cairo applies the latest transformation to a point first, so the area's corner is moved to
    // the origin before scaling: x 30 in an area that begins at 10 lands on 40 at scale 2.
    cairo_translate(cairo, -area.x, -area.y);
    const RsvgRectangle viewport{0, 0, m_Area.width, m_Area.height};
    GError* error = nullptr;
    rsvg_handle_render_layer(m_Handle->drawing.get(), cairo, layerId.empty() ? nullptr : Selector(layerId).c_str(),
                             &viewport, &error);
    // Both are released before the error is looked at, so a throw leaks neither, and Cairo is done
    // with the canvas before it is read.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    ThrowIfSet(error);

    std::ranges::transform(canvas, pixels.colors.begin(), &FromCairo);
    return pixels;
}

} // namespace Velmora
