#version 440
// A frosted glass panel: the blurred copy of the backdrop behind it (the backdrop's frost),
// tinted, with light from above. Its lightness never passes the solid panel's on the same spot,
// so any text on it keeps at least the contrast it has on the solid panel.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The panel, in points.
    vec2 size;
    float radius;
    // The panel's top-left corner in the backdrop, and the backdrop's size, in points.
    vec2 origin;
    vec2 area;
    // Opaque colours with their opacities apart.
    vec4 tintColour;
    float tintOpacity;
    vec4 ink;
    float sheen;
    vec4 deep;
    float solidOpacity;
};

layout(binding = 1) uniform sampler2D frost;

vec3 linearFromSrgb(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

vec3 srgbFromLinear(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

float luminance(vec3 c) {
    return dot(linearFromSrgb(c), vec3(0.2126, 0.7152, 0.0722));
}

void main() {
    vec2 p = qt_TexCoord0 * size;

    // The rounded rectangle, its edge softened over a point.
    vec2 corner = abs(p - 0.5 * size) - (0.5 * size - vec2(radius));
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);

    vec3 seen = texture(frost, clamp((origin + p) / area, 0.0, 1.0)).rgb;
    vec3 colour = mix(seen, tintColour.rgb, tintOpacity);
    colour = mix(colour, ink.rgb, sheen * clamp(1.0 - 2.0 * qt_TexCoord0.y, 0.0, 1.0));

    float most = luminance(mix(seen, deep.rgb, solidOpacity));
    float lightness = luminance(colour);
    if (lightness > most)
        colour = srgbFromLinear(linearFromSrgb(colour) * (most / lightness));

    fragColor = vec4(colour, 1.0) * (coverage * qt_Opacity);
}
