#version 440
// The backdrop behind a glass card, blurred and cut to the card's rounded
// box. `source` holds the backdrop under the card at reduced resolution.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float radius;
    float sigma;   // in item pixels
};
layout(binding = 1) uniform sampler2D source;

float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    vec2 halfSize = itemSize * 0.5;
    float r = min(radius, min(halfSize.x, halfSize.y));
    float coverage = clamp(0.5 - roundedBoxDistance(p - halfSize, halfSize, r), 0.0, 1.0);
    if (coverage <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    // Taps 0.6 sigma apart, weighted by the Gaussian at that distance.
    vec4 sum = vec4(0.0);
    float total = 0.0;
    vec2 stepUv = vec2(sigma * 0.6) / itemSize;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            vec2 k = vec2(float(i), float(j));
            float w = exp(-dot(k, k) * 0.18);
            sum += w * texture(source, clamp(qt_TexCoord0 + k * stepUv, vec2(0.0), vec2(1.0)));
            total += w;
        }
    }
    fragColor = sum / total * coverage * qt_Opacity;
}
