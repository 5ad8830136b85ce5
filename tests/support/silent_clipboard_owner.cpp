// An X client that owns the clipboard and the primary selection and answers for them as a hung or
// broken program that had copied something may, so that a test sees what a paste makes of it. It
// tells on its standard output what it was asked, so that a test can count the requests:
//
//   silent_clipboard_owner [BEHAVIOUR [ARGUMENT]]
//
// prints "owner" once it owns both, then one line per request, "request SELECTION TARGET"
// ("request CLIPBOARD TARGETS"). It runs until it is ended, or until the X server goes. How it
// answers is BEHAVIOUR's:
//
//   silent            never answers at all, so that the requester waits until it gives up (the
//                     default)
//   text TEXT         offers a text (targets UTF8_STRING and TEXT) and sends TEXT, as any owner
//   mime-text TEXT    offers a text by its MIME type alone (target text/plain;charset=utf-8) and
//                     sends TEXT, as some toolkits' programs do
//   empty             offers a text, and sends one of no bytes
//   refuse            offers a text, and then refuses to send it (property None)
//   no-text           offers a text, and never answers the request for it
//   wrong-type        offers a text, and sends an integer instead (type INTEGER, format 32:
//                     12345, whose four bytes read "90" and two NULs)
//   incr BYTES        offers a text, and sends BYTES of digits ("1234567890" over and over)
//                     incrementally, a part at a time (INCR), as owners send large data
//   incr-stop BYTES   as incr, but stops after the first part and never sends the rest
//   incr-exit BYTES   as incr, but exits after the first part, as a program that crashes
//
// Only TARGETS and the text's targets are answered; any other request is told and left
// unanswered (the tests send one of their own, which tells them that every request before it has
// come in).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::string atomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t *reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    if (!reply)
        return "?";
    std::string name(xcb_get_atom_name_name(reply), size_t(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
}

enum class Behaviour { Silent, Text, MimeText, Empty, Refuse, NoText, WrongType, Incr, IncrStop, IncrExit };

bool parse(int argc, char **argv, Behaviour &behaviour, std::string &text, size_t &bytes)
{
    const std::string name = argc > 1 ? argv[1] : "silent";
    const char *argument = argc > 2 ? argv[2] : nullptr;

    struct Named {
        const char *name;
        Behaviour behaviour;
        bool takesArgument;
    };

    const Named behaviours[] = {
        {"silent", Behaviour::Silent, false},     {"text", Behaviour::Text, true},
        {"empty", Behaviour::Empty, false},       {"refuse", Behaviour::Refuse, false},
        {"no-text", Behaviour::NoText, false},    {"wrong-type", Behaviour::WrongType, false},
        {"incr", Behaviour::Incr, true},          {"incr-stop", Behaviour::IncrStop, true},
        {"incr-exit", Behaviour::IncrExit, true}, {"mime-text", Behaviour::MimeText, true},
    };
    for (const Named &named : behaviours) {
        if (name != named.name)
            continue;
        if (named.takesArgument != (argument != nullptr) || argc > 3)
            return false;
        behaviour = named.behaviour;
        const bool isText = behaviour == Behaviour::Text || behaviour == Behaviour::MimeText;
        if (isText)
            text = argument;
        if (argument && !isText) {
            char *end = nullptr;
            bytes = std::strtoull(argument, &end, 10);
            if (*end || bytes == 0)
                return false;
        }
        return true;
    }
    return false;
}

// A text sent a part at a time: the requester deletes the property each time it has read a part,
// and the next part comes then, until one of no bytes ends the text.
struct Transfer {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    xcb_atom_t type = XCB_NONE;
    size_t sent = 0;
    bool ended = false;
};

} // namespace

int main(int argc, char **argv)
{
    Behaviour behaviour = Behaviour::Silent;
    std::string text;
    size_t bytes = 0;
    if (!parse(argc, argv, behaviour, text, bytes)) {
        std::fprintf(stderr,
                     "usage: silent_clipboard_owner [silent | text TEXT | mime-text TEXT | empty | refuse | "
                     "no-text | wrong-type | incr BYTES | incr-stop BYTES | incr-exit BYTES]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "silent_clipboard_owner: no X server\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    const xcb_atom_t targets = internAtom(connection, "TARGETS");
    const xcb_atom_t utf8String = internAtom(connection, "UTF8_STRING");
    const xcb_atom_t textAtom = internAtom(connection, "TEXT");
    const xcb_atom_t mimeText = internAtom(connection, "text/plain;charset=utf-8");
    const xcb_atom_t incr = internAtom(connection, "INCR");
    for (const xcb_atom_t selection : {clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool owns = owner && owner->owner == window;
        std::free(owner);
        if (!owns) {
            std::fprintf(stderr, "silent_clipboard_owner: could not take %s\n",
                         atomName(connection, selection).c_str());
            return 1;
        }
    }
    std::printf("owner\n");
    std::fflush(stdout);

    // A part of an incremental text fits into one request, with room for the request's header,
    // and holds whole runs of the ten digits, so that each part goes on where the last ended.
    size_t partSize = std::min<size_t>(1 << 20, xcb_get_maximum_request_length(connection) * 4 - 64);
    partSize -= partSize % 10;
    std::string part(partSize, '\0');
    for (size_t i = 0; i < partSize; ++i)
        part[i] = char('0' + (i + 1) % 10);
    Transfer transfer;

    const auto answer = [&](const xcb_selection_request_event_t *request, xcb_atom_t property) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&notify));
        xcb_flush(connection);
    };

    const auto sendText = [&](const xcb_selection_request_event_t *request) {
        const xcb_window_t requestor = request->requestor;
        const xcb_atom_t property = request->property;
        switch (behaviour) {
        case Behaviour::Silent:
        case Behaviour::NoText:
            return;
        case Behaviour::Refuse:
            answer(request, XCB_NONE);
            return;
        case Behaviour::Text:
        case Behaviour::MimeText:
        case Behaviour::Empty:
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, request->target, 8,
                                uint32_t(text.size()), text.data());
            break;
        case Behaviour::WrongType: {
            const uint32_t integer = 12345;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32,
                                1, &integer);
            break;
        }
        case Behaviour::Incr:
        case Behaviour::IncrStop:
        case Behaviour::IncrExit: {
            // Told of the requester's deletions from now on, and announced with a lower bound of
            // the size, as the protocol asks.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &mask);
            const uint32_t size = uint32_t(std::min<size_t>(bytes, UINT32_MAX));
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, incr, 32, 1, &size);
            transfer = Transfer{requestor, property, request->target, 0, false};
            break;
        }
        }
        answer(request, property);
    };

    // The requester has read the last part: the next one, or the end.
    const auto sendPart = [&] {
        if (transfer.sent > 0 && behaviour == Behaviour::IncrStop)
            return;
        if (transfer.sent > 0 && behaviour == Behaviour::IncrExit) {
            std::printf("exit\n");
            std::fflush(stdout);
            std::exit(0);
        }
        const size_t length = std::min(partSize, bytes - transfer.sent);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                            transfer.type, 8, uint32_t(length), part.data());
        transfer.sent += length;
        if (length == 0) {
            transfer.ended = true;
            const uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(connection, transfer.requestor, XCB_CW_EVENT_MASK, &mask);
            std::printf("sent %zu bytes\n", transfer.sent);
            std::fflush(stdout);
        }
        xcb_flush(connection);
    };

    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
            std::printf("request %s %s\n", atomName(connection, request->selection).c_str(),
                        atomName(connection, request->target).c_str());
            std::fflush(stdout);
            const bool byMimeType = behaviour == Behaviour::MimeText;
            if (behaviour != Behaviour::Silent && request->target == targets) {
                const xcb_atom_t offered[] = {targets, utf8String, textAtom};
                const xcb_atom_t offeredByMimeType[] = {targets, mimeText};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, byMimeType ? 2 : 3,
                                    byMimeType ? offeredByMimeType : offered);
                answer(request, request->property);
            } else if (byMimeType ? request->target == mimeText
                                  : request->target == utf8String || request->target == textAtom) {
                sendText(request);
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (notify->window == transfer.requestor && notify->atom == transfer.property &&
                notify->state == XCB_PROPERTY_DELETE && !transfer.ended)
                sendPart();
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
