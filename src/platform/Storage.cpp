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

std::string Storage::PathFor(const std::string& fileName) const { return dir_ + "/" + fileName; }

FileSystem::Kind Storage::KindOf(const std::string& path, std::string* error) const {
    return files_->KindOf(path, Sink(error));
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
    const std::string tmp = path + ".tmp";
    FileSystem::Handle handle = -1;
    if (!files_->Create(tmp, handle, why)) return false;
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
    if (!files_->RenameNoReplace(from, to, Sink(error))) return false;
    PersistDataDirectory();
    return true;
}

bool Storage::Remove(const std::string& path, std::string* error) const {
    if (!files_->Remove(path, Sink(error))) return false;
    PersistDataDirectory();
    return true;
}

bool Storage::MakeDirectories(const std::string& dir, std::string* error) const {
    return files_->MakeFolders(dir, Sink(error));
}
