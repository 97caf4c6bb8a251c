#include "framework/util/log_stream.h"

#include <gmock/gmock.h>

namespace cdf {
namespace {

struct RecordingLogger : CLogger {
    RecordingLogger() : CLogger("test", true) {}

    void print(const std::string& text) override { lines.push_back("print " + text); }
    void warning(const std::string& text) override { lines.push_back("warning " + text); }
    void error(const std::string& text) override { lines.push_back("error " + text); }
    void debug(const std::string& text) override { lines.push_back("debug " + text); }
    void trace(const std::string& tag, const std::string& text) override {
        lines.push_back(tag + " " + text);
    }

    std::vector<std::string> lines;
};

TEST(LogStream, HandsEachTextToItsLevelOnce) {
    auto* logger = new RecordingLogger;
    CLogger::instance(logger);
    EXPECT_EQ(CLogger::instance(logger), logger);
    EXPECT_EQ(CLogger::instance(nullptr), logger);
    {
        CPrint print;
        (print << std::hex).__str() << 255;
        print.flush();
        print.flush();
        print.__str() << 16;
    }
    CWarning().__str() << "w";
    CError().__str() << "e";
    CDebug().__str() << "d";
    CTrace("net").__str() << "t";
    EXPECT_THAT(logger->lines,
                testing::ElementsAre("print ff", "print 10", "warning w", "error e", "debug d", "net t"));

    const auto writer = makeHandle<CLoggerWriter>();
    logger->setLoggerWriter(writer);
    EXPECT_EQ(writer->getRef(), 2);
    CLogger::instance(new CLogger("", true));
    EXPECT_EQ(writer->getRef(), 1);
}

} // namespace
} // namespace cdf
