#pragma once
// A shared library loaded at run time and the C functions it exports (used
// for the coordinate library libmeridex.so).

#include <QLibrary>
#include <QString>

#include <memory>
#include <type_traits>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();  // unloads
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Loads the library at the given path, releasing one loaded before.
    // Returns false and sets errorText() when it cannot be loaded.
    bool load(const QString &path);
    // Releases the library: nothing more resolves through this object. The
    // code stays mapped until the program ends, so that another user of the
    // same file (and any function pointer still held) stays valid.
    void unload();
    bool isLoaded() const { return m_library != nullptr; }
    QString fileName() const { return m_fileName; }
    QString errorText() const { return m_error; }

    // The address of an exported C function; nullptr (and errorText() set)
    // when the library is not loaded or does not export it.
    QFunctionPointer resolveAddress(const char *symbol);

    // The same, typed: resolve<int (*)(int, int)>("qelTestAdd").
    template <typename Function>
    Function resolve(const char *symbol)
    {
        static_assert(std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>,
                      "resolve needs a function pointer type");
        return reinterpret_cast<Function>(resolveAddress(symbol));
    }

private:
    std::unique_ptr<QLibrary> m_library;  // set while loaded
    QString m_fileName;
    QString m_error;
};

}  // namespace platform
