#version 440
// The backdrop in closed form, for any resolution: the corner-to-corner gradient, the four glows
// screen-blended onto it (each looked up in the blurred glow's table, GlowProfile.h) and the
// vignette, all in points of the backdrop's area. The grain comes on top (grain.frag).

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 area;
    // From -1 to 1: each glow sits at its centre shifted by drift × its travel.
    float drift;
    // Points of blur on the glows beyond their own (the frosted glass's copy).
    float extraBlur;
    // Opaque palette colours.
    vec4 ground2;
    vec4 ground;
    vec4 voidTone;
    vec4 tone1;
    vec4 tone2;
    vec4 tone3;
    vec4 tone4;
    // Per glow: diameter of the width, centre x of the width, centre y of the height.
    vec4 place1;
    vec4 place2;
    vec4 place3;
    vec4 place4;
    // Travel in points: glows 1 and 2, glows 3 and 4.
    vec4 travel12;
    vec4 travel34;
};

layout(binding = 1) uniform sampler2D profile;

// Must match GlowProfile.h.
const float reachOfDiameter = 1.25;
const float mostExtraBlurOfDiameter = 0.16;
const float columns = 256.0;
const float rows = 9.0;
const float opacityScale = 0.6;

float glowOpacity(vec2 p, vec4 place, vec2 travel) {
    float diameter = place.x * area.x;
    vec2 centre = vec2(place.y * area.x, place.z * area.y) + travel * drift;
    float reach = length(p - centre) / diameter / reachOfDiameter;
    if (reach >= 1.0)
        return 0.0;
    float blur = clamp(extraBlur / diameter / mostExtraBlurOfDiameter, 0.0, 1.0);
    vec2 at = vec2((reach * (columns - 1.0) + 0.5) / columns, (blur * (rows - 1.0) + 0.5) / rows);
    vec4 stored = texture(profile, at);
    return (stored.r * (65280.0 / 65535.0) + stored.g * (255.0 / 65535.0)) * opacityScale;
}

vec3 screen(vec3 below, vec3 tone, float opacity) {
    return below + opacity * tone * (1.0 - below);
}

void main() {
    vec2 p = qt_TexCoord0 * area;

    float along = clamp(0.5 * (qt_TexCoord0.x + qt_TexCoord0.y), 0.0, 1.0);
    vec3 colour = along < 0.5 ? mix(ground2.rgb, ground.rgb, 2.0 * along)
                              : mix(ground.rgb, voidTone.rgb, 2.0 * along - 1.0);

    colour = screen(colour, tone1.rgb, glowOpacity(p, place1, travel12.xy));
    colour = screen(colour, tone2.rgb, glowOpacity(p, place2, travel12.zw));
    colour = screen(colour, tone3.rgb, glowOpacity(p, place3, travel34.xy));
    colour = screen(colour, tone4.rgb, glowOpacity(p, place4, travel34.zw));

    float inner = 0.32 * min(area.x, area.y);
    float outer = 0.78 * max(area.x, area.y);
    float vignette = 0.55 * clamp((length(p - 0.5 * area) - inner) / (outer - inner), 0.0, 1.0);
    colour = mix(colour, voidTone.rgb, vignette);

    fragColor = vec4(colour, 1.0) * qt_Opacity;
}
