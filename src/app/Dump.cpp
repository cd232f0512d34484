/*
 * Turns a scene into one JSON object: a few figures about the whole scene, then a flat array with
 * an entry for each object below the root. DumpScene writes the header and starts Visit at the
 * root; Visit appends an object's entry and then calls itself for the children, so a parent stands
 * before its children. The stream and the first flag are shared by the whole walk, which keeps the
 * commas right across levels. Paths, picture names and label texts pass through JsonEscape on the
 * way out.
 */
#include "app/Dump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/AnimationPlayer.h"
#include "platform/Platform.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Input.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

std::string JsonEscape(const std::string& s) {
    std::string out;
    // Bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, do not turn
    // negative and get caught by the control character test; they are copied through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

namespace {
std::string Num(float v) {
    char buf[32];
    // Four significant digits are kept: 0.123456 gives 0.1235, and 12346 gives 1.235e+04, which is
    // still a valid JSON number.
    std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(v));
    return buf;
}
std::string ColourJson(const Colour& c) {
    std::string s(1, '[');
    s.append(Num(c.r)).append(",").append(Num(c.g)).append(",").append(Num(c.b));
    s.append(",").append(Num(c.a)).append("]");
    return s;
}

// An animation that runs once (a page sliding in, a card dropping) is playing on the object
// itself or on one above it: whatever stands there is still on its way to its place. Looping
// animations (a pulse, a wobble) never end and do not count, nor does one held by a pause.
bool Settling(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        auto* anim = p->Get<AnimationPlayer>();
        // An object without a running player does not end the search, since a parent further up
        // may still be moving it.
        if (!anim || !anim->IsActiveAndEnabled() || anim->CurrentState().empty()) continue;
        if (p->PausedInHierarchy()) continue;  // held where it is until the game goes on
        if (anim->IsPlaying(anim->CurrentState()) && !anim->Loops(anim->CurrentState()))
            return true;
    }
    return false;
}

void Visit(Scene& scene, const SceneObject& o, std::ostringstream& out, bool& first) {
    // The root has no parent and gets no entry of its own; only its descendants are written.
    if (o.Parent()) {
        if (!first) out << ",\n";
        first = false;
        Vec2 c[4];
        o.Rect().CanvasCorners(c);
        // The box starts inside out, so the first corner sets all four sides. Taking the extremes
        // of all corners gives the upright box around an object that is rotated or mirrored.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : c) {
            Vec2 s = scene.CanvasToScreen(p);
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
        const Vec3& sc = o.Rect().localScale;
        out << "  {\"path\":\"" << JsonEscape(o.Path())
            << "\",\"activeSelf\":" << (o.ActiveSelf() ? "true" : "false")
            << ",\"activeInHierarchy\":" << (o.ActiveInHierarchy() ? "true" : "false")
            << ",\"rect\":[" << Num(x0) << "," << Num(y0) << "," << Num(x1 - x0) << ","
            << Num(y1 - y0) << "],\"scale\":[" << Num(sc.x) << "," << Num(sc.y) << "," << Num(sc.z)
            << "]";
        if (o.ActiveInHierarchy() && Settling(o)) out << ",\"settling\":true";
        if (auto* img = o.Get<ImageElement>()) {
            out << ",\"image\":{\"picture\":\""
                << JsonEscape(img->picture ? img->picture->Name() : "")
                << "\",\"colour\":" << ColourJson(img->colour)
                << ",\"fill\":" << Num(img->FillAmount()) << "}";
        }
        if (auto* t = o.Get<TextLabel>()) {
            out << ",\"text\":{\"text\":\"" << JsonEscape(t->text)
                << "\",\"colour\":" << ColourJson(t->colour) << ",\"size\":" << Num(t->fontSize)
                << "}";
        }
        if (auto* b = o.Get<ButtonElement>()) {
            out << ",\"button\":{\"interactable\":" << (b->interactable ? "true" : "false")
                << ",\"enabled\":" << (b->IsEnabled() ? "true" : "false")
            << ",\"reachable\":" << (Input::ReachableByFinger(scene, *b) ? "true" : "false")
            << "}";
        }
        out << "}";
    }
    // Children are walked under inactive objects too, so hidden parts of the scene are listed with
    // their flags.
    for (auto& child : o.Children()) Visit(scene, *child, out, first);
}
}  // namespace

std::string DumpScene(const Scene& scene) {
    std::ostringstream out;
    Vec2 cs = scene.CanvasSize();
    out << "{\"frame\":" << scene.FrameCount()
        << ",\"time\":" << Num(static_cast<float>(scene.Time())) << ",\"canvas\":[" << Num(cs.x)
        << "," << Num(cs.y) << "],\"soundsRead\":" << scene.GetPlatform().assets.SoundsRead()
        << ",\"objects\":[\n";
    bool first = true;
    Scene& hitScene = const_cast<Scene&>(scene);  // hit tests only read the scene
    Visit(hitScene, hitScene.Root(), out, first);
    out << "\n]}\n";
    return out.str();
}
