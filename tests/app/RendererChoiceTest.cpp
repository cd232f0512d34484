// Which OpenGL renderers count as drawing on the CPU, where the window is better drawn by
// SDL's software renderer.
#include "app/RendererChoice.h"

#include <gtest/gtest.h>

TEST(RendererChoiceTest, SoftwareOpenGlIsToldFromAGpusByItsRendererString) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},  // Mesa's classic swrast
        {"Mesa DRI swrast", true},
        {"GDI Generic", true},  // Windows without a driver
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},  // a VM's GPU that is llvmpipe underneath
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::IsSoftwareOpenGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoiceTest, AChoiceIsAutoSoftwareOrADriverOfThisBuild) {
    std::string error;
    EXPECT_TRUE(app::CheckRendererChoice("auto", error));
    EXPECT_TRUE(app::CheckRendererChoice("software", error));
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRenderDriverInfo(0, &info), 0);
    EXPECT_TRUE(app::CheckRendererChoice(info.name, error)) << info.name;
    EXPECT_FALSE(app::CheckRendererChoice("Software", error));
    EXPECT_NE(error.find(std::string(info.name)), std::string::npos) << "lists the choices: " << error;
}
