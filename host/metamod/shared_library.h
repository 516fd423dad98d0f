// A shared library opened at run time: dlopen on Linux, LoadLibraryA on Windows.
#pragma once
#include <memory>
#include <string>

namespace simhost {

class SharedLibrary {
public:
    // Null with *error set when the file cannot be loaded.
    static std::unique_ptr<SharedLibrary> Open(const std::string &path, std::string *error);
    ~SharedLibrary();  // closes the library
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // The exported symbol, or null.
    void *Symbol(const char *name) const;
    // Whether the address lies inside this library's loaded image.
    bool Contains(const void *address) const;
    const std::string &Path() const { return path_; }

private:
    SharedLibrary(void *handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void *handle_;
    std::string path_;
};

}  // namespace simhost
