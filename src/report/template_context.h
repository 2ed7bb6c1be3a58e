#pragma once

// The template's view of the table while it renders, and the stream it
// renders into; both stop a runaway template.

#include "report/template_renderer.h"
#include "report/template_values.h"

#include <QString>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace nettora::templating {

// Thrown to stop a render that has grown past any real report's size, so a
// runaway template ({{#rows}} inside {{#rows}}) costs a moment, not minutes.
struct OutputTooLarge { };

// The template's view of the table: the usual Mustache lookup through the
// open sections, plus the "Col.format" names, and a note of the first name
// that nothing answers.
class ReportContext final : public mustache::basic_context<std::string> {
public:
    ReportContext(const mustache::data* root, QString folder)
        : folder_(std::move(folder))
    {
        push(root);
    }

    void push(const mustache::data* data) override
    {
        countWork();
        items_.insert(items_.begin(), data);
    }
    void pop() override { items_.erase(items_.begin()); }

    const mustache::data* get(const std::string& name) const override;

    // {{> house_style}} is the style block every report shares and
    // {{> page_footer}} the footer of every page; any other
    // {{> Name}} is the file Name.rpi beside the template, for the parts
    // that near-twin reports share.
    const mustache::data* get_partial(const std::string& name) const override;

    const std::string& unknownName() const { return unknown_; }
    const std::string& partialError() const { return partialError_; }
    const std::string& misusedName() const { return misused_; }

private:
    const mustache::data* derived(
        const mustache::data& item, const std::string& base, const std::string& format, const std::string& text) const;

    const mustache::data* keep(mustache::data d) const
    {
        // A section keeps the pointer while it renders: deque elements
        // never move.
        made_.push_back(std::move(d));
        return &made_.back();
    }

    static constexpr int kMaxPartials = 64;

    // Every name looked up and every section entered is a step of the
    // render; a real report takes a few thousand.
    void countWork() const
    {
        if (++work_ > kMaxRenderSteps)
            throw OutputTooLarge {};
    }
    mutable long work_ = 0;

    QString folder_;
    std::vector<const mustache::data*> items_;
    mutable std::deque<mustache::data> made_;
    mutable int partials_ = 0;
    mutable std::string partialError_;
    mutable std::string unknown_;
    mutable std::string misused_;
};

// The stream the template is rendered into: it stops the render once the
// report has grown past any real report's size.
class CappedOutput {
public:
    explicit CappedOutput(std::size_t cap)
        : cap_(cap)
    {
    }
    CappedOutput& operator<<(const std::string& text)
    {
        if (text_.size() + text.size() > cap_)
            throw OutputTooLarge {};
        text_ += text;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::size_t cap_;
    std::string text_;
};

} // namespace nettora::templating
