#!/usr/bin/env python3
"""The page `make demo` writes, as a real browser shows it: headless Chromium runs the page's
script and dumps the document it built, and what it drew is held against the round's records
(the JSON inside the page): the players, the blood of the head-shot step, the gibs' flights,
the skull cameras, and that another moment of the slider shows what the records say of it.

  round_page_test.py --build BUILD_DIR
"""
import argparse
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
ARGS = None
PAGE = None   # path of the demo's page
ROUND = None  # the records it embeds
NEAR = 0.01


class Drawn(html.parser.HTMLParser):
    """The document the page's script built: every element with its attributes, its parent and
    its text."""

    VOID = ("circle", "line", "rect", "polyline", "path", "input", "i", "meta", "br")

    def __init__(self):
        super().__init__()
        self.elements = []
        self.stack = []

    def handle_starttag(self, tag, attrs):
        element = dict(attrs)
        element.update(tag=tag, parent=self.stack[-1] if self.stack else None, text="")
        self.elements.append(element)
        if tag not in self.VOID:
            self.stack.append(element)

    def handle_endtag(self, tag):
        while self.stack:
            if self.stack.pop()["tag"] == tag:
                break

    def handle_data(self, data):
        if self.stack:
            self.stack[-1]["text"] += data

    def of(self, cls, tag=None):
        return [e for e in self.elements if cls in e.get("class", "").split() and (tag is None or e["tag"] == tag)]

    def children(self, parent, tag):
        return [e for e in self.elements if e["parent"] is parent and e["tag"] == tag]


def browse(fragment):
    with tempfile.TemporaryDirectory() as profile:
        done = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                               "--dump-dom", "file://" + PAGE + fragment],
                              capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or "<svg" not in done.stdout:
        raise AssertionError("chromium drew nothing for %s: %s" % (fragment, done.stderr[-2000:]))
    page = Drawn()
    page.feed(done.stdout)
    shown = page.elements[[i for i, e in enumerate(page.elements) if e.get("id") == "shown"][0]]
    return page, int(shown["data-moment"])


def step_titled(words):
    return next(i for i, s in enumerate(ROUND["steps"]) if words in s["title"])


def last_moment(step):
    return max(i for i, m in enumerate(ROUND["moments"]) if m["step"] == step)


def step_of(m):
    return ROUND["moments"][m]["step"]


def latest(records, m, key):
    out = {}
    for r in records:
        if r["m"] <= m:
            out[r[key]] = r
    return out


class Page(unittest.TestCase):
    def near(self, drawn, world, flip=False):
        self.assertAlmostEqual(float(drawn), -world if flip else world, delta=NEAR)

    def test_is_self_contained(self):
        text = open(PAGE, encoding="utf-8").read()
        scripts = re.findall(r"<script[^>]*>", text)
        self.assertEqual(len(scripts), 2, scripts)
        self.assertFalse(re.search(r"<(link|img|iframe|object)\b|\bsrc=|@import|url\(", text))
        self.assertIn("default-src 'none'", text)

    def test_players_stand_where_the_records_put_them(self):
        step = step_titled("second hit")
        page, m = browse("#step=%d" % step)
        self.assertEqual(m, last_moment(step))
        players = {p["slot"]: p for p in latest(ROUND["players"], m, "slot").values() if p["connected"]}
        drawn = {int(g["data-slot"]): g for g in page.of("player")}
        self.assertEqual(sorted(drawn), sorted(players))
        for slot, p in players.items():
            g = drawn[slot]
            self.assertEqual(g["data-name"], p["name"])
            self.assertEqual(int(g["data-team"]), p["team"])
            self.assertEqual(g["data-alive"], "1" if p["alive"] else "0")
            self.near(g["data-x"], p["feet"][0])
            self.near(g["data-y"], p["feet"][1], flip=True)
        self.assertEqual({p["name"] for p in players.values()}, {"Alice", "Bob", "Carol", "Dave", "Erin"})
        self.assertEqual(len({p["team"] for p in players.values()}), 2, "both teams' colours")

    def test_head_shot_step_shows_its_blood_at_its_places_and_the_budget(self):
        step = step_titled("head shot")
        page, m = browse("#step=%d" % step)
        sent = [(i, e) for i, e in enumerate(ROUND["effects"]) if step_of(e["m"]) == step]
        drawn = {int(c["data-index"]): c for c in page.of("effect")}
        self.assertEqual(sorted(drawn), [i for i, _ in sent], "every effect of the step, none of another")
        for i, e in sent:
            self.near(drawn[i]["cx"], e["origin"][0])
            self.near(drawn[i]["cy"], e["origin"][1], flip=True)
        kinds = [drawn[i]["data-kind"] for i, _ in sent]
        shot = [s for s in ROUND["shots"] if step_of(s["m"]) == step][0]
        victim_eyes = [p for p in ROUND["players"] if p["slot"] == shot["victim"] and p["m"] <= shot["m"]][-1]["eyes"]
        fountains = [e for i, e in sent if drawn[i]["data-kind"] == "head-shot fountain"]
        self.assertEqual(len(fountains), 5, kinds)
        for e in fountains:
            self.assertAlmostEqual(e["origin"][0], victim_eyes[0], delta=20)
            self.assertAlmostEqual(e["origin"][1], victim_eyes[1], delta=20)
        game = [e for i, e in sent if drawn[i]["data-kind"] == "game blood"]
        self.assertEqual([g["origin"] for g in game], [shot["to"]])
        self.assertIn("impact", kinds)
        self.assertIn("spray", kinds)
        (line,) = [s for s in page.of("shot")]
        self.assertEqual((int(line["data-shooter"]), int(line["data-victim"])), (shot["shooter"], shot["victim"]))
        self.near(line["x1"], shot["from"][0])
        self.near(line["x2"], shot["to"][0])

        tick = ROUND["moments"][m]["tick"]
        expected = {}
        for e in ROUND["effects"]:
            if e["m"] <= m and ROUND["moments"][e["m"]]["tick"] == tick:
                for c in e["sent"]:
                    expected.setdefault(c, [0, 0])[0] += 1
                for c in e["dropped"]:
                    expected.setdefault(c, [0, 0])[1] += 1
        shown = {}
        for row in page.of("budget", "tr"):
            cells = page.children(row, "td")
            shown[int(row["data-client"])] = (int(cells[1]["text"]), int(cells[2]["text"]))
        self.assertEqual(shown, {c: tuple(n) for c, n in expected.items()})
        self.assertTrue(shown, "the step's update sent something")

    def test_gibs_fly_from_the_blast_to_rest_as_recorded(self):
        step = step_titled("Dave and Erin")
        page, m = browse("#step=%d" % step)
        flights = {int(p["data-entity"]): p for p in page.of("gib-flight")}
        born = [e for e in ROUND["entities"] if e["created"] and e["class"].startswith("prop_physics")
                and step_of(e["m"]) == step]
        self.assertGreaterEqual(len(born), 20)
        for e in born:
            path = [p for p in ROUND["positions"] if p["index"] == e["index"] and e["m"] <= p["m"] <= m]
            points = [tuple(map(float, pt.split(","))) for pt in flights[e["index"]]["points"].split()]
            self.assertEqual(len(points), len(path))
            for (x, y), p in zip(points, path):
                self.assertAlmostEqual(x, p["origin"][0], delta=NEAR)
                self.assertAlmostEqual(y, -p["origin"][1], delta=NEAR)
            self.assertTrue(path[-1]["resting"], "the step ends with the gib at rest")
        blast = [b for b in ROUND["blasts"] if step_of(b["m"]) == step][0]
        starts = [flights[e["index"]]["points"].split()[0] for e in born]
        for start in starts:
            x, y = map(float, start.split(","))
            self.assertLess(((x - blast["origin"][0]) ** 2 + (y + blast["origin"][1]) ** 2) ** 0.5, blast["radius"])
        resting = [g for g in page.of("gib") if int(g["data-entity"]) in {e["index"] for e in born}]
        self.assertEqual({g["data-resting"] for g in resting}, {"1"})

    def test_the_slider_shows_the_skull_cameras_come_and_go(self):
        step = step_titled("Dave and Erin")
        to_skull = [v for v in ROUND["views"] if step_of(v["m"]) == step and v["entity"] != v["client"]]
        back = [v for v in ROUND["views"] if step_of(v["m"]) == step and v["entity"] == v["client"]]
        self.assertEqual(len(to_skull), 2)
        self.assertEqual(sorted(v["client"] for v in back), sorted(v["client"] for v in to_skull))
        during = to_skull[-1]["m"] + 3  # the skulls are flying
        page, m = browse("#m=%d" % during)
        self.assertEqual(m, during)
        views = {int(g["data-client"]): g for g in page.of("view", "g")}
        self.assertEqual(sorted(views), sorted(v["client"] for v in to_skull))
        for v in to_skull:
            g = views[v["client"]]
            self.assertEqual(int(g["data-entity"]), v["entity"])
            (line,) = page.children(g, "line")
            skull = [p for p in ROUND["positions"] if p["index"] == v["entity"] and p["m"] <= m][-1]["origin"]
            self.near(line["x2"], skull[0])
            self.near(line["y2"], skull[1], flip=True)
        page, m = browse("#m=%d" % back[-1]["m"])
        self.assertEqual(page.of("view", "g"), [], "every view is back home")


class AnyScript(unittest.TestCase):
    """`sim_record` pictures any script, here one whose burst goes past the budget, with a
    player whose name looks like markup."""

    def test_drops_past_the_budget_are_drawn_per_client(self):
        root = tempfile.mkdtemp(prefix="crimzor-page-any-")
        self.addCleanup(shutil.rmtree, root, True)
        game = os.path.join(root, "cstrike")
        for sub in ("bin", "addons/crimzor/bin", "addons/metamod", "cfg"):
            os.makedirs(os.path.join(game, sub))
        build = os.path.abspath(ARGS.build)
        shutil.copy(os.path.join(build, "out/images/cstrike/full/server_i486.so"), os.path.join(game, "bin"))
        shutil.copy(os.path.join(build, "out/plugin/crimzor_mm_i486.so"), os.path.join(game, "addons/crimzor/bin"))
        shutil.copy(os.path.join(SOURCE, "package/addons/metamod/crimzor.vdf"), os.path.join(game, "addons/metamod"))
        page = os.path.join(root, "burst.html")
        script = "\n".join([
            "sim_record " + page, "sim_addplayer Alice", 'sim_addbot "</script><b>Bob&amp;"', "sim_move 1 0 0 0", "sim_move 2 300 0 0",
            "vrax_bleed_loop 0", "vrax_blood_loop 40", "echo === A burst of 41", "sim_shoot 1 2 2 ak47 1",
            "sim_record stop", "quit", ""])
        done = subprocess.run([os.path.join(build, "simds"), "-game", "cstrike", "-root", root, "+map", "de_dust"],
                              input=script, capture_output=True, text=True, timeout=120)
        self.assertIn("sim_record: wrote " + page, done.stdout)
        global PAGE
        saved, PAGE = PAGE, page
        try:
            drawn, m = browse("#step=1")
        finally:
            PAGE = saved
        shown = {}
        for row in drawn.of("budget", "tr"):
            cells = drawn.children(row, "td")
            shown[int(row["data-client"])] = (int(cells[1]["text"]), int(cells[2]["text"]))
        self.assertEqual(shown, {1: (32, 9), 2: (32, 9)})
        # A name is text wherever it shows, even one that looks like markup.
        self.assertEqual(sorted(g["data-name"] for g in drawn.of("player")), ["</script><b>Bob&amp;", "Alice"])
        self.assertEqual(len(drawn.of("effect")), 41)


def main():
    global ARGS, PAGE, ROUND
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    ARGS, rest = parser.parse_known_args()
    if not shutil.which("chromium"):
        sys.exit("round_page_test: chromium is not installed (scripts/install-deps.sh installs it)")
    scratch = tempfile.mkdtemp(prefix="crimzor-page-")
    try:
        env = dict(os.environ, DEMO_DIR=scratch)
        demo = subprocess.run(["bash", os.path.join(SOURCE, "scripts", "demo.sh"), ARGS.build, "cstrike"], env=env,
                              capture_output=True, text=True, timeout=300)
        if demo.returncode != 0:
            sys.exit("the demo failed:\n" + demo.stdout[-3000:] + demo.stderr[-3000:])
        PAGE = os.path.join(scratch, "cstrike-round.html")
        text = open(PAGE, encoding="utf-8").read()
        ROUND = json.loads(re.search(r'<script type="application/json" id="round-data">(.*?)</script>', text,
                                     re.S).group(1))
        suite = unittest.TestSuite([unittest.defaultTestLoader.loadTestsFromTestCase(Page),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(AnyScript)])
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        shutil.rmtree(scratch, True)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
