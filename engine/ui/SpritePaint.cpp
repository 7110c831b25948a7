#include "engine/ui/SpritePaint.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {

std::shared_ptr<const Sprite> Paint(std::string name, int width, int height, const Shader& shader,
                                    glm::vec4 border) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 c =
                glm::clamp(shader({x + 0.5f, y + 0.5f}), glm::vec4(0.0f), glm::vec4(1.0f));
            std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k)
                pixels[i + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    }
    auto sprite = std::const_pointer_cast<Sprite>(
        Sprite::Make(std::move(name), width, height, std::move(pixels)));
    sprite->border = border;
    return sprite;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness * 0.5f;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

glm::vec4 Over(glm::vec4 below, glm::vec4 above, float amount) {
    float a = std::clamp(above.a * amount, 0.0f, 1.0f);
    float out = a + below.a * (1.0f - a);
    if (out <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 rgb = (glm::vec3(above) * a + glm::vec3(below) * below.a * (1.0f - a)) / out;
    return {rgb, out};
}

std::shared_ptr<const Sprite> RoundedPanel(std::string name, int size, float radius,
                                           float borderWidth, glm::vec4 face, glm::vec4 border,
                                           float lip, glm::vec4 lipColor) {
    const float s = static_cast<float>(size);
    const glm::vec2 centre(s * 0.5f, (s - lip) * 0.5f);
    const glm::vec2 half(s * 0.5f - 1.0f, (s - lip) * 0.5f - 1.0f);
    auto shader = [=](glm::vec2 p) {
        glm::vec4 c(0.0f);
        if (lip > 0.0f)
            c = Over(c, lipColor,
                     Coverage(RoundedBox(p, centre + glm::vec2(0, lip), half, radius)));
        float outer = RoundedBox(p, centre, half, radius);
        c = Over(c, border, Coverage(outer));
        c = Over(c, face, Coverage(outer + borderWidth));
        return c;
    };
    const float edge = radius + borderWidth + 1.0f;
    return Paint(std::move(name), size, size, shader, {edge, edge + lip, edge, edge});
}

}  // namespace engine::paint
