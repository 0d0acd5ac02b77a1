#include "presentation/CameraLoader.h"

#include <algorithm>

namespace tc {

std::optional<float> CameraLoader::PortraitOrthoSize(float width, float height) {
    float r = height / width;
    if (r > 1.5f) return 640.0f / ((960.0f / height) * width) * 100.0f;
    return std::nullopt;
}

eng::Rect CameraLoader::BroScaleRect(float width, float height, float aspect) {
    float r = (width / height) / aspect;
    if (r < 1) return {0, (1 - r) * 0.5f, 1, r};
    return {(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
}

float CameraLoader::TestbedOffset(float orthoSize) { return std::max(0.0f, (orthoSize - 106.67f) * 0.5f) - 3.6f; }

} // namespace tc
