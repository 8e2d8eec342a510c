#pragma once
// A fresh directory of its own for a test (unique, so parallel test processes
// never meet), removed with its contents when the object goes.
#include <QTemporaryDir>
#include <string>

namespace testsupport {

class ScratchDirectory {
public:
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    QTemporaryDir dir_;
    std::string path_ = dir_.path().toStdString();
};

}  // namespace testsupport
