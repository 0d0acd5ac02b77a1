/*
 * Gives a test its own folder and whole-file read and write helpers; the folder lasts as long as
 * the object, so declare it before the stores that use its paths.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "tilecrawl-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer.
        path = mkdtemp(templ.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // This overload reports a failed removal through ec instead of throwing from a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        return out;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
};
