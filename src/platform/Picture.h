// A picture asset (SVG or PNG) by name; the backend rasterises it at the size it is drawn.
#pragma once

#include <functional>
#include <string>

class Picture {
  public:
    // check, when given, tells whether the file draws anything at all (and says why not); it
    // runs once, when first needed, so a scene that names every picture reads none of them.
    Picture(std::string name, std::string path, float width, float height,
            std::function<bool()> check = {})
        : name_(std::move(name)),
          path_(std::move(path)),
          width_(width),
          height_(height),
          check_(std::move(check)) {}
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // Natural size (SVG view box or PNG pixels), used for keeping the aspect ratio.
    float Width() const { return width_; }
    float Height() const { return height_; }
    // No file, or one that draws nothing (the check runs now if it has not yet).
    bool IsMissing() const {
        if (state_ == State::Unchecked) state_ = !check_ || check_() ? State::Fine : State::Empty;
        return path_.empty() || state_ == State::Empty;
    }
    // Missing as far as is known without running the check.
    bool KnownMissing() const { return path_.empty() || state_ == State::Empty; }
    // A renderer rasterised the picture and saw pixels: it draws something, no check needed.
    void NoteVisible() const {
        if (state_ == State::Unchecked) state_ = State::Fine;
    }
    bool IsVector() const { return path_.size() > 4 && path_.substr(path_.size() - 4) == ".svg"; }

  private:
    enum class State { Unchecked, Fine, Empty };
    std::string name_, path_;
    float width_, height_;
    std::function<bool()> check_;
    mutable State state_ = State::Unchecked;
};

// A font file; the backend opens it at each pixel height that is drawn.
class Font {
  public:
    explicit Font(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};
