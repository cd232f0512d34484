#include "platform/Storage.h"

#include <SDL.h>

#include <filesystem>

#include "platform/Persist.h"

namespace {
// Most callers want only the outcome; the reason goes where they ask.
std::string& Sink(std::string* error) {
    thread_local std::string ignored;
    return error ? *error : ignored;
}
}  // namespace

Storage::Storage(std::string dataDirectory, FileSystem* files)
    : dir_(std::move(dataDirectory)), files_(files ? files : &FileSystem::Os()) {
    if (dir_.empty()) {
        // The user's folder for the studio's games, and in it the one for this game.
        if (char* pref = SDL_GetPrefPath("ThreeHandsStudio", "JanKenBeat")) {
            dir_ = pref;
            SDL_free(pref);
        } else {
            dir_ = ".";
        }
    }
    // A folder that cannot be made shows up as a failed write, with its reason, later.
    std::string ignored;
    files_->MakeFolders(dir_, ignored);
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

Storage::~Storage() {
    if (lock_ >= 0) files_->ReleaseFolder(lock_);
}

bool Storage::Claim(std::string* why) {
    std::string& reason = Sink(why);
    if (owned_) return true;
    if (!notOwned_.empty()) {
        reason = notOwned_;
        return false;
    }
    std::string error;
    switch (files_->LockFolder(dir_, lock_, error)) {
        case FileSystem::LockOutcome::Locked:
            owned_ = true;
            return true;
        case FileSystem::LockOutcome::Taken:
            NotOwned("");
            reason = notOwned_;
            return false;
        case FileSystem::LockOutcome::Failed:
            break;
    }
    // Refusing to save wherever locks are not supported would lose every player's progress
    // there; such a folder is written as it was before locks. A folder that is not there
    // at all says why when its first write fails.
    std::string ignored;
    if (files_->KindOf(dir_, ignored) == FileSystem::Kind::Directory)
        reason = "the save folder " + dir_ + " cannot be locked (" + error + ")";
    owned_ = true;
    return true;
}

void Storage::NotOwned(std::string reason) {
    if (lock_ >= 0) files_->ReleaseFolder(lock_);
    lock_ = -1;
    owned_ = false;
    notOwned_ = reason.empty() ? "another copy of the game is using " + dir_ : std::move(reason);
}

std::string Storage::PathFor(const std::string& fileName) const { return dir_ + "/" + fileName; }

FileSystem::Kind Storage::KindOf(const std::string& path, std::string* error) const {
    return files_->KindOf(path, Sink(error));
}

FileSystem::Kind Storage::EntryKindOf(const std::string& path, std::string* error) const {
    return files_->EntryKindOf(path, Sink(error));
}

std::string Storage::TemporaryName(const std::string& path, int n) {
    return path + ".tmp" + (n == 1 ? std::string() : "." + std::to_string(n));
}

bool Storage::Exists(const std::string& path) const {
    return KindOf(path) == FileSystem::Kind::File;
}

bool Storage::ReadAll(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
                      std::string* error) const {
    return files_->Read(path, out, maxBytes, Sink(error));
}

bool Storage::WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* error) const {
    std::string& why = Sink(error);
    if (!notOwned_.empty()) {
        why = notOwned_;
        return false;
    }
    // The first temporary name that is free or can be freed: a file, a link or a pipe there
    // is removed (the name, never what a link points at); a folder that cannot be removed
    // is stepped past.
    std::string tmp;
    for (int n = 1; n <= kTemporaryNames && tmp.empty(); ++n) {
        const std::string name = TemporaryName(path, n);
        std::string kindError;
        switch (files_->EntryKindOf(name, kindError)) {
            case FileSystem::Kind::Missing:
                tmp = name;
                break;
            case FileSystem::Kind::Unreachable:
                why = name + ": " + kindError;
                return false;
            case FileSystem::Kind::Directory:
                if (files_->Remove(name, kindError)) tmp = name;
                break;
            default:
                if (!files_->Remove(name, kindError)) {
                    why = "cannot remove " + name + " (" + kindError + ")";
                    return false;
                }
                tmp = name;
                break;
        }
    }
    if (tmp.empty()) {
        why = "every temporary name up to " + TemporaryName(path, kTemporaryNames) + " is a folder";
        return false;
    }
    FileSystem::Handle handle = -1;
    if (!files_->Create(tmp, handle, why)) {
        why = std::filesystem::path(tmp).filename().string() + ": " + why;
        return false;
    }
    bool ok = files_->Write(handle, bytes, why) && files_->Flush(handle, why);
    std::string closeError;
    if (!files_->Close(handle, closeError) && ok) {
        why = closeError;
        ok = false;
    }
    if (ok) ok = files_->Rename(tmp, path, why);
    if (!ok) {
        std::string ignored;
        files_->Remove(tmp, ignored);
        return false;
    }
    // Makes the rename itself durable. The new record is already complete in place, so a
    // folder that cannot be flushed (some file systems do not support it) is no failure.
    std::string ignored;
    files_->FlushFolder(std::filesystem::path(path).parent_path().string(), ignored);
    PersistDataDirectory();
    return true;
}

bool Storage::MoveAside(const std::string& from, const std::string& to, std::string* error) const {
    if (!notOwned_.empty()) {
        Sink(error) = notOwned_;
        return false;
    }
    if (!files_->RenameNoReplace(from, to, Sink(error))) return false;
    PersistDataDirectory();
    return true;
}

bool Storage::Remove(const std::string& path, std::string* error) const {
    if (!notOwned_.empty()) {
        Sink(error) = notOwned_;
        return false;
    }
    if (!files_->Remove(path, Sink(error))) return false;
    PersistDataDirectory();
    return true;
}

bool Storage::MakeDirectories(const std::string& dir, std::string* error) const {
    return files_->MakeFolders(dir, Sink(error));
}
