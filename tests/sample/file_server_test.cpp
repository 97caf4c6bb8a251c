/*
 * Starts a file server on a temporary folder for each test and speaks HTTP to it over a raw
 * socket, so that the status line, the headers and the exact end of the answer can be checked. The
 * server reports each request through a callback, whose lines the fixture collects under a lock
 * and the tests compare with the answers.
 */
#include "file_server.h"

#include "tests/support/raw_socket.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace sample {
namespace {

using support::RawSocket;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// A folder of one file of 1,000 bytes and one sub-folder, served on a free port.
class FileServerTest : public testing::Test {
protected:
    FileServerTest() : _server(_folder.path(), [this](const std::string& line) { record(line); }) {
        // The alphabet repeats every 26 bytes, so a body sent from a slightly wrong offset
        // differs: byte 400 is 'k', as 400 % 26 is 10.
        for (int index = 0; index < 1000; ++index) {
            _body += static_cast<char>('a' + index % 26);
        }
        _folder.write("Script/patch.zip", _body);
        // A failed listen leaves port 0, which the first test asserts against.
        _port = _server.listen(0).value_or(0);
    }

    // The whole answer to a request of these head lines.
    std::string ask(const std::string& head) const {
        // The head lines must end in a line break, as the blank line is added here. "Connection:
        // close" makes the end of the connection mark the end of the answer; without it the loop
        // could wait on an idle connection.
        RawSocket socket = RawSocket::connectTo(_port);
        socket.send(head + "Host: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::string answer;
        while (!socket.sawEnd()) {
            answer += socket.read();
        }
        return answer;
    }

    std::vector<std::string> lines() {
        const std::lock_guard guard(_lock);
        return _lines;
    }

    support::TemporaryFolder _folder;
    std::string _body;
    int _port = 0;

private:
    void record(const std::string& line) {
        const std::lock_guard guard(_lock);
        _lines.push_back(line);
    }

    std::mutex _lock;
    std::vector<std::string> _lines;
    // Declared last, so it is built after the lock and the lines that its callback uses, and
    // destroyed before them.
    FileServer _server;
};

TEST_F(FileServerTest, ServesAFileWholeOrFromTheByteThatAResumeAsksFor) {
    ASSERT_GT(_port, 0);
    const std::string whole = ask("GET /Script/patch.zip HTTP/1.1\r\n");
    EXPECT_THAT(whole, StartsWith("HTTP/1.1 200"));
    // The blank line in front pins the first byte of the body, so surplus bytes before it fail
    // too.
    EXPECT_THAT(whole, EndsWith("\r\n\r\n" + _body));
    const std::string rest = ask("GET /Script/patch.zip HTTP/1.1\r\nRange: bytes=400-\r\n");
    EXPECT_THAT(rest, StartsWith("HTTP/1.1 206"));
    EXPECT_THAT(rest, EndsWith("\r\n\r\n" + _body.substr(400)));
    EXPECT_THAT(lines(), Contains("GET /Script/patch.zip: 200"));
    EXPECT_THAT(lines(), Contains("GET /Script/patch.zip: 206"));
}

TEST_F(FileServerTest, AnswersARangeFromTheEndOnAsComplete) {
    // The last byte is number 999, so 1000 is the first start past the end. A client that resumes
    // a complete file asks for just that and learns the size from the header.
    for (const char* range : {"1000-", "1000-1200", "5000-"}) {
        const std::string answer =
            ask(std::string("GET /Script/patch.zip HTTP/1.1\r\nRange: bytes=") + range + "\r\n");
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 416")) << range;
        EXPECT_THAT(answer, HasSubstr("Content-Range: bytes */1000\r\n")) << range;
        EXPECT_THAT(answer, EndsWith("\r\n\r\n")) << range;
    }
    EXPECT_THAT(lines(), Contains("GET /Script/patch.zip: 416"));
}

TEST_F(FileServerTest, RefusesOtherMethodsFoldersAndWhatIsOutsideTheFolder) {
    // If the folder's path ends in a slash, parent_path() drops just that slash, and ".." followed
    // by the folder's own name leads back to a file that exists; the answer must be 404 all the
    // same.
    const std::string outside = "GET /../" +
                                std::filesystem::path(_folder.path()).parent_path().filename().string() +
                                "/Script/patch.zip HTTP/1.1\r\n";
    const struct {
        std::string head;
        const char* status;
    } cases[] = {
        {"POST /Script/patch.zip HTTP/1.1\r\nContent-Length: 0\r\n", "HTTP/1.1 405"},
        {"PUT /Script/patch.zip HTTP/1.1\r\nContent-Length: 0\r\n", "HTTP/1.1 405"},
        {"GET /Script/ HTTP/1.1\r\n", "HTTP/1.1 403"},
        {"GET /missing.zip HTTP/1.1\r\n", "HTTP/1.1 404"},
        {outside, "HTTP/1.1 404"},
    };
    for (const auto& [head, status] : cases) {
        const std::string answer = ask(head);
        EXPECT_THAT(answer, StartsWith(status)) << head;
        EXPECT_THAT(answer, testing::Not(HasSubstr(_body.substr(0, 100)))) << head;
    }
    EXPECT_THAT(lines(), Contains("POST /Script/patch.zip: 405"));
}

} // namespace
} // namespace sample
