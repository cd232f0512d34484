// The operating system's files with a recorder and a fault injector in front: every call is
// written down ("create VEXOSF.tmp", "rename VEXOSF.tmp VEXOSF", ...), and a call named in
// a fault fails with the given reason instead of running (a write first writes half its
// bytes, as a disk that fills up does). Faults work the same when the tests run as root.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class FaultyFileSystem : public FileSystem {
  public:
    struct Fault {
        std::string call;  // "kind", "read", "create", "write", "flush", "close", "rename",
                           // "move-aside", "flush-folder", "remove", "make-folders",
                           // "lock"
        std::string file;  // the file name it applies to ("" for any)
        std::string error;
        int times = -1;  // how many calls fail; -1 for every one
    };

    void Add(Fault fault) { faults_.push_back(std::move(fault)); }
    void Heal() { faults_.clear(); }

    std::vector<std::string> calls;

    // The calls that change files, in order.
    std::vector<std::string> Writes() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("kind ", 0) != 0 && c.rfind("read ", 0) != 0 && c.rfind("lock ", 0) != 0)
                out.push_back(c);
        return out;
    }

    Kind KindOf(const std::string& path, std::string& error) override {
        if (Faulted("kind", path, error)) return Kind::Unreachable;
        return os_.KindOf(path, error);
    }
    Kind EntryKindOf(const std::string& path, std::string& error) override {
        if (Faulted("kind", path, error)) return Kind::Unreachable;
        return os_.EntryKindOf(path, error);
    }
    LockOutcome LockFolder(const std::string& dir, Handle& handle, std::string& error) override {
        if (Faulted("lock", dir, error)) return LockOutcome::Failed;
        return os_.LockFolder(dir, handle, error);
    }
    void ReleaseFolder(Handle handle) override { os_.ReleaseFolder(handle); }
    bool Read(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
              std::string& error) override {
        if (Faulted("read", path, error)) return false;
        return os_.Read(path, out, maxBytes, error);
    }
    bool Create(const std::string& path, Handle& handle, std::string& error) override {
        if (Faulted("create", path, error)) return false;
        if (!os_.Create(path, handle, error)) return false;
        names_[handle] = Name(path);
        return true;
    }
    bool Write(Handle handle, std::span<const unsigned char> bytes, std::string& error) override {
        if (Faulted("write", names_[handle], error)) {
            std::string ignored;
            os_.Write(handle, bytes.first(bytes.size() / 2), ignored);
            return false;
        }
        return os_.Write(handle, bytes, error);
    }
    bool Flush(Handle handle, std::string& error) override {
        return !Faulted("flush", names_[handle], error) && os_.Flush(handle, error);
    }
    bool Close(Handle handle, std::string& error) override {
        bool faulted = Faulted("close", names_[handle], error);
        std::string ignored;
        bool ok = os_.Close(handle, faulted ? ignored : error);  // closed either way
        names_.erase(handle);
        return !faulted && ok;
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return !Faulted("rename", from, error, to) && os_.Rename(from, to, error);
    }
    bool RenameNoReplace(const std::string& from, const std::string& to,
                         std::string& error) override {
        return !Faulted("move-aside", from, error, to) && os_.RenameNoReplace(from, to, error);
    }
    bool FlushFolder(const std::string& dir, std::string& error) override {
        return !Faulted("flush-folder", dir, error) && os_.FlushFolder(dir, error);
    }
    bool Remove(const std::string& path, std::string& error) override {
        return !Faulted("remove", path, error) && os_.Remove(path, error);
    }
    bool MakeFolders(const std::string& dir, std::string& error) override {
        return !Faulted("make-folders", dir, error) && os_.MakeFolders(dir, error);
    }

  private:
    static std::string Name(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }
    // Records the call; true (with the fault's reason) when it is to fail.
    bool Faulted(const std::string& call, const std::string& path, std::string& error,
                 const std::string& to = "") {
        const std::string name = path.find('/') == std::string::npos ? path : Name(path);
        calls.push_back(call + " " + name + (to.empty() ? "" : " " + Name(to)));
        for (Fault& f : faults_) {
            if (f.call != call || f.times == 0 || (!f.file.empty() && f.file != name)) continue;
            if (f.times > 0) --f.times;
            error = call + ": " + f.error;
            return true;
        }
        return false;
    }

    FileSystem& os_ = FileSystem::Os();
    std::vector<Fault> faults_;
    std::map<Handle, std::string> names_;
};
