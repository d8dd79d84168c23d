#pragma once

#include <memory>
#include <string>
#include <vector>

class ServiceLocation;

// Reads the places of one stored location file. parserForFileWithPath picks the
// reader by the file's suffix.
class MapAnnotationParser {
public:
    using Locations = std::vector<std::shared_ptr<ServiceLocation>>;

    explicit MapAnnotationParser(std::string filePath) : filePath_(std::move(filePath)) {}
    virtual ~MapAnnotationParser() = default;

    // An XML reader for ".xml", a tab-separated one for ".csv" (case counts), else none.
    static std::unique_ptr<MapAnnotationParser> parserForFileWithPath(const std::string& path);

    const std::string& filePath() const { return filePath_; }
    void setFilePath(std::string path) { filePath_ = std::move(path); }

    virtual Locations parseServiceLocations() { return {}; }

private:
    std::string filePath_;
};
