#pragma once

// The kit's palette, written once: each token's C++ name, its QML name, its sRGB channels and
// its opacity, in palette order. Lumora.h makes the C++ constants and the table of it, and
// LumoraStyle.h the `Lumora.<name>` colours QML reads. `void` is a C++ keyword, so its C++
// constant is `void_`.
#define LUMORA_PALETTE(TOKEN)                                                                                          \
  TOKEN(void_, void, 10, 0, 24, 1.0)                                                                                   \
  TOKEN(ground, ground, 18, 0, 42, 1.0)                                                                                \
  TOKEN(ground2, ground2, 26, 5, 56, 1.0)                                                                              \
  TOKEN(deep, deep, 42, 11, 88, 1.0)                                                                                   \
  TOKEN(lift, lift, 78, 26, 143, 1.0)                                                                                  \
  TOKEN(mint, mint, 90, 224, 168, 1.0)                                                                                 \
  TOKEN(mintSoft, mintSoft, 157, 240, 200, 1.0)                                                                        \
  TOKEN(mintDeep, mintDeep, 47, 181, 133, 1.0)                                                                         \
  TOKEN(lav, lav, 183, 155, 240, 1.0)                                                                                  \
  TOKEN(lavSoft, lavSoft, 214, 198, 250, 1.0)                                                                          \
  TOKEN(peri, peri, 122, 91, 224, 1.0)                                                                                 \
  TOKEN(orchid, orchid, 180, 91, 208, 1.0)                                                                             \
  TOKEN(ink, ink, 242, 236, 250, 1.0)                                                                                  \
  TOKEN(ink2, ink2, 216, 205, 238, 1.0)                                                                                \
  TOKEN(ink3, ink3, 168, 150, 196, 1.0)                                                                                \
  TOKEN(ink4, ink4, 110, 92, 140, 1.0)                                                                                 \
  TOKEN(hair, hair, 242, 236, 250, 0.10)                                                                               \
  TOKEN(hair2, hair2, 242, 236, 250, 0.18)                                                                             \
  TOKEN(live, live, 255, 91, 122, 1.0)
