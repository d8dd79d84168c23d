/*
 * Answers SOAP requests as a towing partner would and keeps the orders in memory. answer() parses
 * the envelope, checks the action and the sign-in, and hands the operation on: registration()
 * stores a new order, fetch() lists the orders of one phone. Both build their reply with
 * recordElement(), whose wording follows status(). That status is not stored but worked out from
 * the clock at each reading, unless cancel() has marked the order. The order list and the next
 * number are shared between calls and guarded by mutex_.
 */
#include "demo-server/DemoAssistancePartner.h"

#include <chrono>

#include "soap/XMLText.h"
#include "xml/Document.h"

namespace demo {

namespace {

constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

using soap::escapeText;

// The body goes in as it is, so callers must have escaped any text in it.
std::string envelope(const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kEnvelopeNamespace +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body>" + body + "</soap:Body></soap:Envelope>";
}

loopback::Reply xmlReply(const std::string& body, int status = 200) {
    loopback::Reply reply = loopback::Reply::text(body, status);
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
}

// SOAP 1.1 sends its faults with HTTP status 500, even when the client is to blame, and faultcode
// tells the two apart. Only the text is escaped, so the code must be a plain word such as Client.
loopback::Reply fault(const std::string& code, const std::string& text) {
    return xmlReply(envelope("<soap:Fault><faultcode>soap:" + code + "</faultcode><faultstring>" + escapeText(text) +
                             "</faultstring></soap:Fault>"),
                    500);
}

// The client is free to choose its prefixes, so "ns1:HentOppdrag" and "HentOppdrag" must both give
// "HentOppdrag".
std::string localName(const std::string& name) {
    auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The text of each child element, by local name.
std::map<std::string, std::string> childTexts(const xml::Node& node) {
    std::map<std::string, std::string> texts;
    // emplace doesn't overwrite, so when an element is repeated its first text counts.
    for (const auto& child : node.children()) texts.emplace(localName(child.name()), child.text());
    return texts;
}

double systemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Fields are held in a map, which sorts by name, so the order of the reply has to be laid down
// here. A field that is neither in this list nor kAccidentType is stored with the order but not
// sent back.
const char* const kFieldOrder[] = {"Spraak", "OppdragKilde", "ObjektNr", "RekvirentNavn", "VenteTlf",
                                   "VenteTlfSerieNr", "Skadetidspunkt", "SkadeAdresse", "SkadeSted",
                                   "SkadeAdresseLat", "SkadeAdresseLon"};
// Kept out of the list above because it is written after the order number.
constexpr const char* kAccidentType = "Skadeaarsak";

}  // namespace

// An empty clock falls back to the system's. A clock passed in lets the caller decide when an
// order changes status.
DemoAssistancePartner::DemoAssistancePartner(std::string userName, std::string password, Clock clock)
    : userName_(std::move(userName)), password_(std::move(password)), clock_(clock ? std::move(clock) : systemNow) {}

loopback::Reply DemoAssistancePartner::answer(const std::string& soapAction, const std::string& body) {
    auto parsed = xml::Document::parse(body);
    if (!parsed.document) return fault("Client", "Not XML");
    // The prefix is local to the search below. Elements match by namespace, whatever prefix the
    // request uses.
    parsed.document->registerNamespace("soapenv", kEnvelopeNamespace);
    auto operation = parsed.document->first("/soapenv:Envelope/soapenv:Body/*");
    if (!operation) return fault("Client", "No operation in the body");
    const std::string name = localName(operation->name());
    // The action may be a full address that ends in the operation's name. The length is tested
    // first because the subtraction is unsigned and would wrap round for a shorter action.
    if (soapAction.size() < name.size() || soapAction.compare(soapAction.size() - name.size(), name.size(), name) != 0)
        return fault("Client", "SOAPAction does not name " + name);

    const auto parameters = childTexts(*operation);
    // A missing parameter reads as an empty string.
    auto parameter = [&](const char* key) {
        auto found = parameters.find(key);
        return found == parameters.end() ? std::string() : found->second;
    };
    // Must come before the comparison: with an empty password set, a request that leaves out
    // passord would match it.
    if (password_.empty()) return fault("Server", "The demo partner has no password set");
    if (parameter("bruker") != userName_ || parameter("passord") != password_)
        return fault("Client", "Ugyldig brukernavn eller passord");

    if (name == "RegistrerOppdrag") {
        // Found by local name, so the record is accepted with or without a namespace.
        auto record = operation->first("*[local-name()='impRec']");
        if (!record) return fault("Client", "No impRec");
        return registration(childTexts(*record));
    }
    if (name == "HentOppdrag") return fetch(parameters);
    return fault("Client", "Unknown operation " + name);
}

loopback::Reply DemoAssistancePartner::registration(const std::map<std::string, std::string>& record) {
    Order order;
    for (const auto& [field, text] : record) order.fields.emplace(field, text);
    // Held from the numbering to the storing, so that simultaneous registrations get different
    // numbers and stand in the list in number order.
    std::lock_guard lock(mutex_);
    order.number = nextNumber_++;
    order.registered = clock_();
    orders_.push_back(order);
    return xmlReply(envelope("<RegistrerOppdragResponse><RegistrerOppdragResult>" + recordElement(order) +
                             "</RegistrerOppdragResult></RegistrerOppdragResponse>"));
}

loopback::Reply DemoAssistancePartner::fetch(const std::map<std::string, std::string>& parameters) const {
    auto value = [&](const char* key) {
        auto found = parameters.find(key);
        return found == parameters.end() ? std::string() : found->second;
    };
    const std::string phoneID = value("venteTlfSerieNr");
    const std::string number = value("oppdrag");
    std::string records;
    std::lock_guard lock(mutex_);
    for (const auto& order : orders_) {
        // An order registered without a phone ID is passed over and can't be listed here.
        auto id = order.fields.find("VenteTlfSerieNr");
        if (id == order.fields.end() || id->second != phoneID) continue;
        // No number asks for all orders of the phone. The comparison is between texts, so "07"
        // doesn't find order 7.
        if (!number.empty() && number != std::to_string(order.number)) continue;
        records += recordElement(order);
    }
    // When nothing matches, the reply is an empty result and not a fault.
    return xmlReply(envelope("<HentOppdragResponse><HentOppdragResult>" + records +
                             "</HentOppdragResult></HentOppdragResponse>"));
}

loopback::Reply DemoAssistancePartner::cancel(std::optional<std::int32_t> number) {
    std::lock_guard lock(mutex_);
    Order* order = nullptr;
    // Runs to the end without stopping, so without a number the last order wins: of 5, 6 and 7 it
    // is 7, the newest.
    for (auto& candidate : orders_)
        if (!number || candidate.number == *number) order = &candidate;
    if (!order) return loopback::Reply::text("No such order\n", 404);
    // The pointer leads into the list and holds only while the lock keeps others from adding to
    // it. Cancelling an order again gives the same answer.
    order->cancelled = true;
    return loopback::Reply::text("Order " + std::to_string(order->number) + " is cancelled\n");
}

std::vector<DemoAssistancePartner::Order> DemoAssistancePartner::orders() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which the caller can read after the lock is released.
    return orders_;
}

// Takes no lock, and neither does recordElement(): registration() and fetch() already hold mutex_,
// which can't be locked twice by one thread.
std::string DemoAssistancePartner::status(const Order& order) const {
    if (order.cancelled) return "Avbestilt";
    // Cancellation was tested first, so it wins at any age. An order exactly kDispatchDelay old
    // already counts as dispatched.
    return clock_() - order.registered >= kDispatchDelay ? "Formidlet" : "Mottatt";
}

std::string DemoAssistancePartner::recordElement(const Order& order) const {
    const std::string word = status(order);
    const std::string title = "Bilberging";
    std::string first, second;
    if (word == "Mottatt") {
        first = "Bestillingen er mottatt";
        second = "Vi finner en bergingsbil i nærheten";
    } else if (word == "Formidlet") {
        first = "Bergingsbil er på vei";
        second = "Forventet ankomst om 30 minutter";
    } else {
        first = "Bestillingen er avbestilt";
        second = "Ring oss om du trenger hjelp likevel";
    }
    std::string elements;
    // Fields the client didn't send are left out of the reply rather than written empty.
    for (const char* field : kFieldOrder)
        if (auto found = order.fields.find(field); found != order.fields.end())
            elements += soap::textElement(field, found->second);
    elements += "<Oppdrag>" + std::to_string(order.number) + "</Oppdrag>";
    if (auto found = order.fields.find(kAccidentType); found != order.fields.end())
        elements += soap::textElement(kAccidentType, found->second);
    // These texts are fixed in the code and hold no markup characters, so they are written without
    // escaping.
    elements += "<FormidlingInfoOverskrift>" + title + "</FormidlingInfoOverskrift><FormidlingInfoDetalj1>" + first +
                "</FormidlingInfoDetalj1><FormidlingInfoDetalj2>" + second +
                "</FormidlingInfoDetalj2><FormidlingStatus>" + word + "</FormidlingStatus>";
    return "<IPhoneOppdragRekord>" + elements + "</IPhoneOppdragRekord>";
}

}  // namespace demo
