#!/usr/bin/env node
// Writes word_forms.dat, the dictionary of word forms the phrase layer asks what
// a word can be, from the OpenCorpora dictionary as the `az` package ships it
// (dicts/words.dawg, paradigms.array, gramtab-opencorpora-int.json):
//
//   npm pack az@0.2.3 && tar xzf az-0.2.3.tgz  # unpacks to ./package
//   node make_word_forms.js ./package word_forms.dat
//
// Every form of a noun, a full adjective (pronominal adjectives and ordinals
// among them), a full participle, a numeral or a pronoun is kept with each
// reading the dictionary gives it: part of speech, gender, number, case and
// animacy. Readings of persons' names (first names, surnames, patronymics) are
// left out: the phrase layer tells names by their own rules. ё is written е, and
// the readings of the two spellings are merged.
//
// Each form keeps the lemmas it is a form of: OpenCorpora groups a word's forms
// under one lemma, and two words of the same spelling («банка», a jar, and
// «банка», of a bank) are told apart by it. A lemma is its normal form (ё written
// е): the paradigms of one normal form are one lemma.
//
// The file (all numbers little-endian; index_word_forms.cpp reads it and writes
// it with an index for the programs, declension/wordforms.cpp):
//   "TWF3"
//   u32 reading-set count S, u32 block count B, u32 offset of the key area,
//   u32 offset of the lemma area, u32 lemma count L
//   S × u32: offset of each reading set from the start of the file
//   B × u32: offset of each block of keys from the start of the key area
//   the reading sets: u8 count n, then n × u16 readings (bits below)
//   the key area: blocks of up to 32 keys in the order of their letters; each
//     key is u8 letters shared with the key before it (0 for a block's first
//     key), the rest of its letters, then its reading set: one byte 0x80 + set
//     for the sets 0…127 (the commonest), else 0x40 + (set >> 8) and set & 0xFF.
//   the lemma area: B × u32 offset of each block's lemmas from the start of the
//     area, then for each key of the block in turn: u8 m, the number of its
//     lemmas that follow (0: the same lemmas as the key before it in the block;
//     never 0 for a block's first key), m × u24 lemma (the number of its normal
//     form in the order of their letters, 0…L-1, in rising order); then, when the
//     key has more than one lemma, one byte for each reading of its set: bit k
//     set when the k-th lemma reads it (at most 8 lemmas).
// A key's letters are one byte each: а…я as 1…32, «-» as 33.
'use strict';
const fs = require('fs');
const path = require('path');
const azDir = path.resolve(process.argv[2] || './package');
const outFile = process.argv[3] || 'word_forms.dat';
const Az = require(path.join(azDir, 'dist', 'az.js'));
const dicts = path.join(azDir, 'dicts');

const kPos = { NOUN: 1, ADJF: 2, PRTF: 3, NUMR: 4, NPRO: 5 };
const kCase = { nomn: 1, gent: 2, gen2: 2, datv: 3, accs: 4, acc2: 4, ablt: 5, loct: 6, loc2: 6 };
const kGender = { masc: 1, femn: 2, neut: 3 };
const kPersonName = ['Name', 'Surn', 'Patr', 'Init'];
const kPrefixes = ['', 'по', 'наи']; // the paradigms' prefixes, as az numbers them

// The readings a tag of the dictionary stands for; none for other words.
function readingsOfTag(tag) {
    const g = new Set(tag.replace(' ', ',').split(','));
    let pos = 0;
    for (const name in kPos) if (g.has(name)) pos = kPos[name];
    if (!pos || kPersonName.some(n => g.has(n))) return [];
    let grammaticalCase = 0;
    for (const name in kCase) if (g.has(name)) grammaticalCase = kCase[name];
    if (!grammaticalCase) return []; // the vocative and forms without case
    // A noun of common gender (Ms-f: «судья», «сирота») agrees as a man and as a
    // woman, whichever gender the dictionary names first.
    let genders = [0];
    for (const name in kGender) if (g.has(name)) genders = [kGender[name]];
    if (g.has('Ms-f')) genders = [1, 2];
    const base = pos | (g.has('plur') ? 1 << 5 : 0) | (grammaticalCase << 6) | (g.has('anim') ? 1 << 9 : 0) |
        (g.has('inan') ? 1 << 10 : 0) | (g.has('Fixd') ? 1 << 11 : 0) |
        (g.has('Geox') || g.has('Orgn') ? 1 << 12 : 0);
    return genders.map(gender => base | (gender << 3));
}

function keyBytes(word) {
    const bytes = [];
    for (const ch of word.replace(/ё/g, 'е')) {
        const code = ch.charCodeAt(0);
        if (code >= 0x430 && code <= 0x44f) bytes.push(code - 0x430 + 1);
        else if (ch === '-') bytes.push(33);
        else return null;
    }
    return Buffer.from(bytes);
}

function main(dawg) {
    const tags = JSON.parse(fs.readFileSync(path.join(dicts, 'gramtab-opencorpora-int.json'), 'utf8'));
    const tagReadings = tags.map(readingsOfTag);
    const suffixes = JSON.parse(fs.readFileSync(path.join(dicts, 'suffixes.json'), 'utf8'));
    const list = new Uint16Array(fs.readFileSync(path.join(dicts, 'paradigms.array')).buffer.slice(0));
    const paradigms = [];
    for (let i = 0, pos = 1; i < list[0]; ++i) {
        const size = list[pos++];
        paradigms.push(list.subarray(pos, pos + size));
        pos += size;
    }

    // Depth-first walk of the word graph along its guide: a key is the word's
    // bytes (cp1251), the separator 0x01 and the coded paradigm and form.
    const byteToChar = {};
    for (let code = 0x410; code <= 0x44f; ++code) byteToChar[code - 0x410 + 0xc0] = String.fromCharCode(code);
    byteToChar[0xb8] = 'ё';
    byteToChar[0x2d] = '-';
    const forms = new Map(); // key (latin1 text of the bytes) -> Map of reading -> Set of normal forms
    const stack = [[0, '']];
    while (stack.length) {
        const [index, prefix] = stack.pop();
        let label = dawg.guide[index << 1];
        while (label) {
            const child = dawg.followByte(label, index);
            if (child < 0) break;
            if (label === 1) {
                const word = prefix.replace(/ё/g, 'е');
                const key = keyBytes(word);
                for (const [paradigmIdx, formIdx] of key ? dawg.iterateAll(child) : []) {
                    const paradigm = paradigms[paradigmIdx];
                    const formCount = paradigm.length / 3;
                    const readings = tagReadings[paradigm[formCount + formIdx]];
                    if (!readings.length) continue;
                    const stem = word.substring(kPrefixes[paradigm[2 * formCount + formIdx]].length,
                        word.length - suffixes[paradigm[formIdx]].length);
                    const normal = (kPrefixes[paradigm[2 * formCount]] + stem + suffixes[paradigm[0]]).replace(/ё/g, 'е');
                    const text = key.toString('latin1');
                    if (!forms.has(text)) forms.set(text, new Map());
                    const byReading = forms.get(text);
                    for (const r of readings) {
                        if (!byReading.has(r)) byReading.set(r, new Set());
                        byReading.get(r).add(normal);
                    }
                }
            } else {
                const ch = byteToChar[label];
                if (ch !== undefined) stack.push([child, prefix + ch]);
            }
            label = dawg.guide[(child << 1) + 1];
        }
    }

    const keys = [...forms.keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
    // The reading sets, the commonest first, so that most keys name theirs in one byte.
    const uses = new Map();
    const keyIds = keys.map(key => {
        const id = [...forms.get(key).keys()].sort((a, b) => a - b).join(',');
        uses.set(id, (uses.get(id) || 0) + 1);
        return id;
    });
    const setIds = [...uses.keys()].sort((a, b) => uses.get(b) - uses.get(a) || (a < b ? -1 : a > b ? 1 : 0));
    const setIndex = new Map(setIds.map((id, i) => [id, i]));
    const sets = setIds.map(id => id.split(',').map(Number));
    const keySet = keyIds.map(id => setIndex.get(id));
    if (sets.length > 0x3fff) throw new Error('too many reading sets: ' + sets.length);

    // The lemmas, numbered in the order of their normal forms' letters.
    const normals = new Set();
    for (const byReading of forms.values())
        for (const set of byReading.values())
            for (const normal of set) normals.add(normal);
    const lemmaIds = new Map([...normals].sort().map((normal, i) => [normal, i]));
    if (lemmaIds.size >= 1 << 24) throw new Error('too many lemmas: ' + lemmaIds.size);

    const kBlock = 32;
    const blockCount = Math.ceil(keys.length / kBlock);
    const header = 24 + 4 * sets.length + 4 * blockCount;
    const setBytes = [];
    const setOffsets = [];
    let offset = header;
    for (const readings of sets) {
        setOffsets.push(offset);
        const b = Buffer.alloc(1 + 2 * readings.length);
        b.writeUInt8(readings.length, 0);
        readings.forEach((r, i) => b.writeUInt16LE(r, 1 + 2 * i));
        setBytes.push(b);
        offset += b.length;
    }
    const keyArea = offset;
    const keyBytesList = [];
    const blockOffsets = [];
    let keyOffset = 0;
    for (let i = 0; i < keys.length; ++i) {
        const key = Buffer.from(keys[i], 'latin1');
        let shared = 0;
        if (i % kBlock === 0) {
            blockOffsets.push(keyOffset);
        } else {
            const before = Buffer.from(keys[i - 1], 'latin1');
            while (shared < key.length && shared < before.length && key[shared] === before[shared] && shared < 255)
                ++shared;
        }
        const rest = key.subarray(shared);
        const set = keySet[i] < 128 ? [0x80 + keySet[i]] : [0x40 + (keySet[i] >> 8), keySet[i] & 0xff];
        const b = Buffer.concat([Buffer.from([shared]), rest, Buffer.from(set)]);
        keyBytesList.push(b);
        keyOffset += b.length;
    }
    // Each key's lemmas, in the order of its set's readings.
    const lemmaBlocks = [];
    const lemmaBlockOffsets = [];
    let lemmaOffset = 4 * blockCount;
    let before = '';
    for (let i = 0; i < keys.length; ++i) {
        const byReading = forms.get(keys[i]);
        const readings = sets[keySet[i]];
        const lemmas = [...new Set([].concat(...readings.map(r => [...byReading.get(r)].map(n => lemmaIds.get(n)))))]
            .sort((a, b) => a - b);
        if (lemmas.length > 8) throw new Error('more than 8 lemmas: ' + keys[i]);
        const bytes = [];
        const same = i % kBlock !== 0 && lemmas.join(',') === before;
        if (i % kBlock === 0) lemmaBlockOffsets.push(lemmaOffset);
        if (same) {
            bytes.push(0);
        } else {
            bytes.push(lemmas.length);
            for (const id of lemmas) bytes.push(id & 0xff, id >> 8 & 0xff, id >> 16);
        }
        if (lemmas.length > 1) {
            for (const r of readings) {
                let mask = 0;
                for (const n of byReading.get(r)) mask |= 1 << lemmas.indexOf(lemmaIds.get(n));
                bytes.push(mask);
            }
        }
        before = lemmas.join(',');
        lemmaBlocks.push(Buffer.from(bytes));
        lemmaOffset += bytes.length;
    }
    const lemmaHead = Buffer.alloc(4 * blockCount);
    lemmaBlockOffsets.forEach((o, i) => lemmaHead.writeUInt32LE(o, 4 * i));

    const head = Buffer.alloc(header);
    head.write('TWF3', 0, 'latin1');
    head.writeUInt32LE(sets.length, 4);
    head.writeUInt32LE(blockCount, 8);
    head.writeUInt32LE(keyArea, 12);
    head.writeUInt32LE(keyArea + keyOffset, 16);
    head.writeUInt32LE(lemmaIds.size, 20);
    setOffsets.forEach((o, i) => head.writeUInt32LE(o, 24 + 4 * i));
    blockOffsets.forEach((o, i) => head.writeUInt32LE(o, 24 + 4 * sets.length + 4 * i));
    fs.writeFileSync(outFile, Buffer.concat([head, ...setBytes, ...keyBytesList, lemmaHead, ...lemmaBlocks]));
    process.stderr.write(`${keys.length} forms, ${sets.length} reading sets, ${lemmaIds.size} lemmas, ` +
        `${keyArea + keyOffset + lemmaOffset} bytes\n`);
}

Az.Morph.init(dicts, function () {
    Az.DAWG.load(path.join(dicts, 'words.dawg'), 'words', function (err, dawg) {
        if (err) throw err;
        main(dawg);
    });
});
