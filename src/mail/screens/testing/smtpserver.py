#!/usr/bin/python3
"""A local SMTP server for the mail tests (aiosmtpd).

Listens on 127.0.0.1 on a free port and prints the port on its first line. Each message it
accepts is written to DIR as N.eml (the bytes as received, after the dot-stuffing is undone) and
N.json: the envelope, the headers and the decoded parts as Python's email package parses them,
and what the transport looked like (longest line, bare line feeds, TLS, the AUTH login).
It stops when its standard input closes.

  smtpserver.py DIR [--refuse TEXT] [--tls CERT KEY] [--auth LOGIN PASSWORD]
"""

import argparse
import asyncio
import email
import email.policy
import email.utils
import json
import os
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Handler:
    def __init__(self, folder, refuse):
        self.folder = folder
        self.refuse = refuse
        self.count = 0
        self.logins = {}

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse and self.refuse in address:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        raw = envelope.original_content
        lines = raw.split(b"\r\n")
        message = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            parts.append({
                "type": part.get_content_type(),
                "charset": part.get_content_charset(),
                "encoding": part.get("Content-Transfer-Encoding"),
                "text": part.get_content(),
            })
        date = message.get("Date")
        parsed = email.utils.parsedate_tz(date) if date else None
        record = {
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "from": str(message.get("From")),
            "fromName": message["From"].addresses[0].display_name if message.get("From") else "",
            "fromAddress": message["From"].addresses[0].addr_spec if message.get("From") else "",
            "subject": str(message.get("Subject")),
            "date": date,
            "dateHasZone": bool(parsed and parsed[9] is not None),
            "contentType": message.get_content_type(),
            "defects": [str(d) for d in message.defects],
            "parts": parts,
            "longestLine": max(len(line) for line in lines),
            "bareLineFeed": b"\n" in raw.replace(b"\r\n", b""),
            "tls": session.ssl is not None,
            "login": self.logins.get(id(session), ""),
            "helo": session.host_name,
        }
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(record, f)
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--refuse")
    parser.add_argument("--tls", nargs=2)
    parser.add_argument("--auth", nargs=2)
    args = parser.parse_args()

    handler = Handler(args.folder, args.refuse)
    context = None
    if args.tls:
        import ssl
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and args.auth and
              auth_data.login.decode() == args.auth[0] and
              auth_data.password.decode() == args.auth[1])
        if ok:
            handler.logins[id(session)] = args.auth[0]
        return AuthResult(success=bool(ok), handled=False)

    kwargs = {"tls_context": context, "require_starttls": False}
    if args.auth:
        kwargs.update(authenticator=authenticator, auth_require_tls=True)
    else:
        kwargs.update(auth_require_tls=True)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        lambda: SMTP(handler, hostname="localhost", **kwargs), "127.0.0.1", 0))
    print(server.sockets[0].getsockname()[1], flush=True)

    # Standard input closing (the test ended, or died) stops the server.
    loop.add_reader(sys.stdin.fileno(),
                    lambda: loop.stop() if not os.read(sys.stdin.fileno(), 4096) else None)
    loop.run_forever()


if __name__ == "__main__":
    main()
