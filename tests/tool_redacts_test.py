#!/usr/bin/env python3
"""Compares what orvane-config finds in a command line with what it finds in the redacted one: tool_redacts_test.py TOOL..."""
import json, os, re, shlex, subprocess, sys, tempfile, unittest
from pathlib import Path

import many_lines, tool_schemas
from tables import lines, rows, words_of

TOOL = sys.argv[1:]
del sys.argv[1:]
HERE = not TOOL[-1].endswith(".exe")
ROOT = Path(__file__).resolve().parents[1]
REQUIRED = ["--auto-deploy-root", "/D"]
# Without many_lines, each line costs two starts of the tool.
EVERY = 1 if many_lines.PROGRAM else 20 if HERE else 160
# These words stay; all others in paths, hosts, names and data get a mark, which then must be nowhere.
STAY = "localhost http https redis null text plain xml json type default statistics dashboard on off".split()
MARK = "zq"
LINES = [first + words_of(typed) for first, name in [(REQUIRED, "tool_mistakes.txt"), (REQUIRED, "tool_warnings.txt"), ([], "tool_fixes.txt")]
         for typed, _ in rows(name, 2)[::EVERY]]
LINES += [lines(ROOT / f"bench/corpora/{name}.txt") for name in ["full", "typical"]]
REDACTIONS = rows("tool_redactions.txt", 2)
OWNED = r"<directory>|<file>|<host-name>|<provider>|<origin>|<client>|<command>|<key>|<category>"


def run(verb, *options, words=()):
    """The answer, and everything that was printed."""
    return many_lines.run_with(TOOL, words, verb, *options, "--format-in", "nul")


def found(code, out, err):
    """What does not depend on the words: verdict, places and ids, and the shape of the settings."""
    said = tool_schemas.answer("check", out)

    def shape(value):
        if isinstance(value, dict):
            return {name: shape(one) for name, one in value.items()}
        return [shape(one) for one in value] if isinstance(value, list) else type(value)
    return (code, said["accepted"], [(fault["id"], fault.get("tokens")) for fault in said["faults"]], said["problem_ids"], said["involved"],
            [(one["id"], one.get("token")) for one in said["warnings"]], shape(said.get("settings")), err == "")


def marked(words, kinds):
    def mark(word):
        return word if word.lower() in STAY else word + MARK
    given = zip(["", *words], words)
    return [re.sub(r"(?<!\.)[^\W\d_]{2,}", lambda found: mark(found[0]), word) if re.search(OWNED, kinds.get(flag, "")) else word for flag, word in given]


class Redacts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        done = subprocess.run([*TOOL, "flags", "--format", "json"], capture_output=True, check=True)
        cls.kinds = {one["flag"]: one.get("value", "") for one in json.loads(done.stdout)["flags"]}

    def test_the_verdict_stays_and_no_word_is_left(self):
        for words in LINES:
            line = marked(words, self.kinds)
            with self.subTest(shlex.join(line)):
                answer = run("check", "--redact", "--json", words=line)
                self.assertEqual(found(*answer), found(*run("check", "--json", words=line)))
                self.assertNotIn(MARK, "".join(answer[1:]).lower())

    def test_equal_words_stay_equal_and_paths_below_each_other(self):
        line = ["--auto-deploy-root", "/srv/app", "--log-root", "/srv/app/logs", "--http", "web:9910", "--attach-cache", "redis@WEB:6379",
                "--https", "10.1.2.3:9910", "--user-data", "k app", "--attach-cache", "redis@127.0.0.1:1", "--pid-root", "run/app"]
        code, out, err = run("convert", "--redact", "--to", "json", words=line)
        self.assertEqual((code, err), (0, ""))
        made = dict(zip(*[iter(json.loads(out))] * 2))
        root, web = made["--auto-deploy-root"], made["--http"].split(":")[0]
        app = root.split("/")[2]
        self.assertRegex(root, r"^/x\w+/x\w+$")
        self.assertTrue(made["--log-root"].startswith(root + "/x"))
        self.assertEqual((made["--http"], made["--user-data"], made["--https"]), (web + ":9910", f"k {app}", "192.0.2.1:9910"))
        self.assertIn(f'"redis@{web.upper()}:6379"', out)
        self.assertIn('"redis@127.0.0.1:1"', out)
        self.assertRegex(made["--pid-root"], rf"^x\w+/{app}$")

    def test_each_part_of_a_value_is_replaced_as_it_should_be(self):
        for row, expected in REDACTIONS[::1 if HERE else 6]:
            with self.subTest(row):
                code, out, err = run("convert", "--redact", "--to", "sh", words=words_of(row))
                self.assertEqual((code, out), (0, expected + "\n"), err)

    def test_what_is_odd_about_a_text_stays_odd(self):
        odd = ["/v\u0430r", "/\u0432\u0430\u0440", "/na\u00efve", "/a\u200bbc", "/ab1\u0430\u0440", "/\uff41bc", "/\u65e5\u672c", "$LOGS", "/$5abc", "%LOGS%",
               "%L%", "/<logs>", "/<l>", "{{logs}}", "C:\\logs", "~/logs", "\u201clogs\u201d", " /logs", "/logs,", "/logs;", "=logs", "/logs\r", "/l\no",
               "logs", "/logs --no-banner", "/Logs", "/LOGS", "/logs/", "/logs/./x", "--log-root", "--log-rot", "-", "", "/log_dir", "/10", "/10.1"]
        line = [*REQUIRED, *(word for text in odd for word in ["--lumo-root", text]), "--http", "80:90", "--https", "Host_x:80", "--attach-cache",
                "a@HOST:1", "--attach-cache", "a@host:1", "--attach-cache", "a@localhost:2", "--attach-cache", "a@127.0.0.1:2", "--cors-allowed-origins",
                "https://a/,host", "--cors-allowed-origins", "null"]
        plain = found(*run("check", "--json", words=line))
        self.assertGreater(len({one[0] for one in plain[5]}), 18 if HERE else 12)
        self.assertEqual(found(*run("check", "--redact", "--json", words=line)), plain)

    def test_nothing_leaks_from_odd_tokens(self):
        odd = ["C:\\Users\\bobzq", "~bobzq/x", "$HOMEZQ/l", "%NAMEZQ%", "http://bobzq:passzq@hostzq:80/zq?a=zq#zq", "--passzq=bobzq", "zq", "zqzq ", " zq",
               "\u00f1zq", "z\u0430zq", "\u0438zq\u0432", "zq\nzq", "\"zq zq\"", "{{zq}}", "<hostzq>", "zq@zq.zq", "-zq", "/zq", "zq:zq:zq", "10.1.2.3zq",
               "10zq", "zq=zq", "ab\u200bzq", "'zq", "zq,zq", ".zq/..", "\\\\zq\\zq", "zq --log-root /zq", "--log-root=/zq", "--zq-log-root", "\U0001f600zq",
               "/srv/.zep_deployed/zq", "/.zep_deployedzq", "tcp://10.1.2.3:80", "10.1.2.3.", "x 10.1.2.3 y10.1.2.3zq", "web1:zq"]
        flags = [flag for flag, kind in self.kinds.items() if kind]
        for at, token in list(enumerate(odd))[::1 if HERE else 8]:
            line = ["zqserver", *REQUIRED, "--http", token + ":80", "--user-data", "k " + token, "--log-root", token, flags[at % len(flags)], token, token]
            with self.subTest(shlex.join(line)):
                code, out, err = run(["check", "fix"][at % 2], "--redact", words=line)
                self.assertIn(code, [0, 1, 3, 7])
                self.assertNotRegex((out + err).lower(), MARK + r"|\.1\.2\.3|map::at")

    def test_two_lines_get_the_same_words(self):
        os.chdir(self.enterContext(tempfile.TemporaryDirectory()))
        Path("one").write_text("--auto-deploy-root\n/srv/bobzq\n--log-root\n/srv/bobzq/l\n")
        done = subprocess.run([*TOOL, "diff", "--redact", "one", "--", "--auto-deploy-root", "/srv/bobzq", "--log-root", "/srv/bobzq/m/annzq"],
                              capture_output=True, text=True, check=False)
        self.assertEqual(done.returncode, 1, done)
        self.assertRegex(done.stdout.replace("\r", ""), r"^- log_root = (/x\w+/x\w+/)l  #.*one:3:1\)\n\+ log_root = \1m/x\w+  # [^\n]*\n$")


unittest.main()
