#pragma once

// How Mesa's software OpenGL (llvmpipe) turns the window's shaders into machine code.
namespace orvane::SoftwareShaders {

/// Has Mesa's LLVM back end skip its optimisation passes (GALLIVM_PERF=nopt), unless the
/// environment already sets GALLIVM_PERF. llvmpipe compiles each shader variant on the render
/// thread when it is first drawn; with an empty shader cache the optimisation passes are most
/// of the window's first drawing (some 40 %), while the app's shaders are short enough that the
/// unoptimised code draws its frames as fast. The pictures are the same. Only Mesa's software
/// paths read the setting; GPU drivers ignore it. Call before the first OpenGL context is made.
void preferQuickCompiles();

} // namespace orvane::SoftwareShaders
