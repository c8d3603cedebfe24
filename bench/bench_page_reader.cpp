// Reading the film a web page describes, on pages the window's watch reads as they load: a page of
// tags that never close, and a film page padded with ordinary markup, each at growing sizes. The
// time per byte must stay flat (the fitted complexity O(N)): a 1 MB page of unclosed tags in well
// under a second. The yardstick is one plain pass over the same markup (every "<" looked for),
// the least any reader of tags has to do.
#include "partners/film_data_reader.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

QString unclosedTags(qsizetype bytes)
{
    return QString(u"<meta a=\"x\" "_s).repeated(bytes / 12);
}

QString filmPage(qsizetype bytes)
{
    QString page = u"<html><head><meta property=\"og:type\" content=\"video.movie\">"
                   u"<meta property=\"og:title\" content=\"Vigo\"></head><body>"_s;
    const QString paragraph =
        u"<p class=\"texte\">Un texte de page, <b>ordinaire</b> &amp; sans film.</p>\n"_s;
    page += paragraph.repeated(bytes / paragraph.size());
    return page + u"</body></html>"_s;
}

void BM_ReadFilmData(benchmark::State& state, QString (*makePage)(qsizetype))
{
    const QString markup = makePage(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFilmData(markup, u"http://127.0.0.1/"_s));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Yardstick_EveryTagOpening(benchmark::State& state)
{
    const QString markup = unclosedTags(state.range(0));
    for (auto _ : state) {
        qsizetype count = 0;
        for (qsizetype at = markup.indexOf(u'<'); at >= 0; at = markup.indexOf(u'<', at + 1)) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Pages from 256 KiB to 4 MiB, the time of each fitted to the size.
void pageSizes(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(2)
        ->Range(256 << 10, 4 << 20)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadFilmData, unclosed_tags, unclosedTags)->Apply(pageSizes);
BENCHMARK_CAPTURE(BM_ReadFilmData, film_page, filmPage)->Apply(pageSizes);
BENCHMARK(BM_Yardstick_EveryTagOpening)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
