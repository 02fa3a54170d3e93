// The floor that velmora-bench holds the game against: a stage's worth of pixels, drawn with bare GL calls.
// It uses nothing of the game. Its pictures are made in memory, and its vertices lie in one buffer that never changes.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Size {
    int width;
    int height;
};

constexpr Size WINDOW{540, 960};
// The rest is in the units of the game's canvas.
constexpr Size CANVAS{1080, 1920};
constexpr Size BACKGROUND{3840, 1920};
constexpr Size SPRITE{700, 1400};
constexpr Size GLYPH{24, 40};
constexpr int SPRITE_COUNT = 3;
constexpr int GLYPH_COUNT = 200;
constexpr int GLYPHS_IN_LINE = 40;
constexpr Size ATLAS{GLYPHS_IN_LINE * GLYPH.width / 2, GLYPH.height / 2};
constexpr int WARM_UP_FRAMES = 30;
constexpr float PAN_PER_FRAME = 0.002f; // in clip space
constexpr int PAN_FRAMES = 2000;
constexpr int QUAD_VERTICES = 6;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 vertex;
uniform float pan;
out vec2 uv;
void main() { gl_Position = vec4(vertex.x - pan, vertex.y, 0.0, 1.0); uv = vertex.zw; })";

constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })";

GLuint MakeProgram()
{
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, VERTEX_SHADER), {GL_FRAGMENT_SHADER, FRAGMENT_SHADER}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

GLuint MakeTexture(Size size, uint32_t alpha)
{
    std::vector<uint32_t> texels(size.width * size.height);
    for (uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = alpha << 24 | (i & 0x7F7F7F);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

void AddQuad(std::vector<float>& vertices, int x, int y, Size size, float uLeft = 0, float uWidth = 1)
{
    constexpr float CORNERS[QUAD_VERTICES][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    for (const auto [across, up] : CORNERS) {
        vertices.insert(vertices.end(), {(x + across * size.width) * 2 / CANVAS.width - 1,
                                         (y + up * size.height) * 2 / CANVAS.height - 1, uLeft + across * uWidth, up});
    }
}

void MakeVertices()
{
    std::vector<float> vertices;
    AddQuad(vertices, 0, 0, BACKGROUND);
    for (int i = 0; i < SPRITE_COUNT; ++i)
        AddQuad(vertices, i * (CANVAS.width - SPRITE.width) / (SPRITE_COUNT - 1), 0, SPRITE);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const int column = i % GLYPHS_IN_LINE;
        AddQuad(vertices, column * GLYPH.width, SPRITE.height + i / GLYPHS_IN_LINE * GLYPH.height, GLYPH,
                static_cast<float>(column) / GLYPHS_IN_LINE, 1.0f / GLYPHS_IN_LINE);
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(float), vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
}

class Scene {
public:
    explicit Scene(SDL_Window* window) : m_Window(window)
    {
        for (GLuint& sprite : m_Sprites)
            sprite = MakeTexture(SPRITE, TRANSLUCENT);
        MakeVertices();
        glUseProgram(m_Program);
        glDisable(GL_DITHER);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // The background covers the window, so nothing is cleared and it is not blended.
    void Draw(int frames)
    {
        for (; frames > 0; --frames) {
            glDisable(GL_BLEND);
            glUniform1f(m_Pan, static_cast<float>(m_Frame++ % PAN_FRAMES) * PAN_PER_FRAME);
            DrawQuads(m_Background, 0, 1);
            glEnable(GL_BLEND);
            glUniform1f(m_Pan, 0);
            for (int i = 0; i < SPRITE_COUNT; ++i)
                DrawQuads(m_Sprites[i], 1 + i, 1);
            DrawQuads(m_Atlas, 1 + SPRITE_COUNT, GLYPH_COUNT);
            SDL_GL_SwapWindow(m_Window);
            glFinish();
        }
    }

private:
    static constexpr uint32_t SOLID = 0xFF;
    static constexpr uint32_t TRANSLUCENT = 0xC0;

    static void DrawQuads(GLuint texture, int first, int count)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, first * QUAD_VERTICES, count * QUAD_VERTICES);
    }

    SDL_Window* m_Window;
    GLuint m_Program = MakeProgram();
    GLint m_Pan = glGetUniformLocation(m_Program, "pan");
    GLuint m_Background = MakeTexture(BACKGROUND, SOLID);
    GLuint m_Atlas = MakeTexture(ATLAS, TRANSLUCENT);
    GLuint m_Sprites[SPRITE_COUNT]{};
    int m_Frame = 0;
};

SDL_Window* OpenWindow()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, WINDOW.width, WINDOW.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return window && SDL_GL_CreateContext(window) ? window : nullptr;
}

int Fail(const char* reason)
{
    std::fprintf(stderr, "velmora-bench-floor: %s\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 0;
    if (argc != 2 || std::sscanf(argv[1], "%d", &frames) != 1)
        return Fail("velmora-bench runs this, with the number of frames to time; with 0 it only draws its first");
    SDL_Window* window = OpenWindow();
    if (!window)
        return Fail(SDL_GetError());

    Scene scene(window);
    scene.Draw(frames > 0 ? WARM_UP_FRAMES : 1);
    const std::clock_t start = std::clock();
    scene.Draw(frames);
    if (glGetError() != GL_NO_ERROR)
        return Fail("the drawing has failed");

    if (frames > 0)
        std::printf("{\"floor_cpu_ms\":%f}\n", 1000.0 * (std::clock() - start) / CLOCKS_PER_SEC / frames);
    else
        std::puts("{}");
    std::fflush(stdout);
    SDL_Quit();
}
