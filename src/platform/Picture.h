// A picture asset (SVG or PNG) by name; the backend rasterises it at the size it is drawn.
#pragma once

#include <string>

class Picture {
  public:
    Picture(std::string name, std::string path, float width, float height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // Natural size (SVG view box or PNG pixels), used for keeping the aspect ratio.
    float Width() const { return width_; }
    float Height() const { return height_; }
    bool IsMissing() const { return path_.empty(); }
    bool IsVector() const { return path_.size() > 4 && path_.substr(path_.size() - 4) == ".svg"; }

  private:
    std::string name_, path_;
    float width_, height_;
};

// A font file; the backend opens it at each pixel height that is drawn.
class Font {
  public:
    explicit Font(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};
