#version 440
// The film grain on the backdrop's picture: the noise tile repeated every 90 points, blended in
// overlay mode at `grainStrength`. Kept apart so that the soft picture beneath can be drawn at a
// fraction of the resolution and the grain still at every pixel.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 area;
    float grainStrength;
};

layout(binding = 1) uniform sampler2D picture;
layout(binding = 2) uniform sampler2D grain;

const float grainTilePoints = 90.0;

void main() {
    vec3 colour = texture(picture, qt_TexCoord0).rgb;
    if (grainStrength > 0.0) {
        float noise = texture(grain, fract(qt_TexCoord0 * area / grainTilePoints)).r;
        vec3 overlay = mix(2.0 * colour * noise, 1.0 - 2.0 * (1.0 - colour) * (1.0 - noise), step(0.5, colour));
        colour = mix(colour, overlay, grainStrength);
    }
    fragColor = vec4(colour, 1.0) * qt_Opacity;
}
