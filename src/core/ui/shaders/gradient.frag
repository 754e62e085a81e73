#version 440
// A linear gradient of up to four stops running from `start` (this item's
// top left unless moved) along `direction`, cut to a rounded box or to the
// alpha of `source`.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 start;
    vec2 direction;
    vec4 color0;    // premultiplied, like every colour handed to a shader
    vec4 color1;
    vec4 color2;
    vec4 color3;
    vec4 positions; // unused stops repeat the last colour at 1
    float radius;
};
#ifdef MASK_BY_SOURCE
// Only the masked build samples: a shader effect hands every sampler it
// declares a texture of its own, blank when no source is set.
layout(binding = 1) uniform sampler2D source;
#endif

float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

vec4 between(vec4 a, vec4 b, float from, float to, float t)
{
    return mix(a, b, clamp((t - from) / max(to - from, 1e-5), 0.0, 1.0));
}

vec4 gradientAt(float t)
{
    if (t <= positions.x)
        return color0;
    if (t <= positions.y)
        return between(color0, color1, positions.x, positions.y, t);
    if (t <= positions.z)
        return between(color1, color2, positions.y, positions.z, t);
    if (t <= positions.w)
        return between(color2, color3, positions.z, positions.w, t);
    return color3;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    float t = dot(p - start, direction) / max(dot(direction, direction), 1e-5);
#ifdef MASK_BY_SOURCE
    float coverage = texture(source, qt_TexCoord0).a;
#else
    vec2 halfSize = itemSize * 0.5;
    float r = min(radius, min(halfSize.x, halfSize.y));
    float coverage = clamp(0.5 - roundedBoxDistance(p - halfSize, halfSize, r), 0.0, 1.0);
#endif
    fragColor = gradientAt(t) * coverage * qt_Opacity;
}
